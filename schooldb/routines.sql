-- Stored routines and server functions of the school database that the client calls, and the
-- inner routines that routines of several areas share. Loaded after schema.sql with the mariadb
-- command-line client, before the other routines*.sql.

SET NAMES utf8mb3;

DELIMITER //

-- The stored form of a teacher's password (mokytojai.Slaptazodis). Mode 2 is the one the client
-- uses: a salted SHA-256 in lower-case hex. Any other mode gives NULL, which matches no password.
CREATE FUNCTION HASH_OF_PASS(pass TEXT CHARACTER SET utf8mb3, mode INT)
    RETURNS VARCHAR(128) CHARACTER SET utf8mb3
    DETERMINISTIC NO SQL
BEGIN
    IF mode = 2 THEN
        RETURN SHA2(CONCAT('vesmar:', pass), 256);
    END IF;
    RETURN NULL;
END //

-- Deletes a lesson with everything that hangs on it: topic and homework with their file rows,
-- links, participants, behaviour marks, class and group links, additional teachers, the
-- integration row, work-file permissions and the teacher's corrected works (the students' own
-- uploads stay theirs). Only the lesson's main teacher or an administrator may do so, and only
-- while the lesson's semester is not locked (its grades go with it); success is 1 when the lesson
-- was deleted, else 0. Every call leaves a row in vesmar_audit with the
-- client's session variables.
CREATE PROCEDURE VESMAR_DELETE(IN lessonId INT, IN userId INT, OUT success INT)
    MODIFIES SQL DATA
BEGIN
    -- Join the caller's transaction when there is one; otherwise make the deletion atomic.
    DECLARE ownTransaction BOOL DEFAULT @@in_transaction = 0;
    DECLARE allowed INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        IF ownTransaction THEN
            ROLLBACK;
        END IF;
        SET success = 0;
        INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                                  SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
        VALUES ('VESMAR_DELETE', IFNULL(lessonId, 0), IFNULL(userId, 0), 0,
                @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
                @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);
        RESIGNAL;
    END;

    SET success = 0;
    IF ownTransaction THEN
        START TRANSACTION;
    END IF;

    SELECT COUNT(*) INTO allowed
    FROM pam_faktas f
    JOIN mokytojai m ON m.ID = userId
    JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
    WHERE f.ID = lessonId AND (f.MokytojoID = m.ID OR m.Admin = 1)
    FOR UPDATE;

    IF allowed > 0 THEN
        DELETE uf.* FROM pam_faktas_temos_uzd_failai uf
        JOIN pam_faktas_temos_uzd u ON u.ID = uf.UzduotiesID
        JOIN pam_faktas_temos t ON t.ID = u.TemosID
        WHERE t.PamokosID = lessonId;
        DELETE tf.* FROM pam_faktas_temos_failai tf JOIN pam_faktas_temos t ON t.ID = tf.TemosID
        WHERE t.PamokosID = lessonId;
        DELETE u.* FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID
        WHERE t.PamokosID = lessonId;
        DELETE FROM pam_faktas_temos WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_integr_sar WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_nuorodos WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai_ftp_allow WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas WHERE ID = lessonId;
        SET success = 1;
    END IF;

    INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                              SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
    VALUES ('VESMAR_DELETE', IFNULL(lessonId, 0), IFNULL(userId, 0), success,
            @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
            @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);

    IF ownTransaction THEN
        COMMIT;
    END IF;
END //

-- Links a class (isClass 1, am_sem_klases.ID) or a student group (isClass 0, mokiniai_grupes.ID)
-- of the lesson's semester to the lesson, keeping the grade and name it has now, and with
-- withStudents = 1 adds its members to the lesson's students (those already there stay as they
-- are), each with the attendance type attendanceTypeId (NULL = none yet). A class or group linked
-- before is linked again without change and its new members are added. linkId: the link's
-- pam_faktas_klasesgrupes.ID, NULL when the lesson, or the class or group in the lesson's
-- semester, does not exist. Answers nothing to the client, so that other routines can use it.
CREATE PROCEDURE VESMAR_LINK_KLGR(IN lessonId INT, IN isClass INT, IN recId INT, IN withStudents INT,
                                  IN attendanceTypeId INT, OUT linkId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT (SELECT SemestrasID FROM pam_faktas WHERE ID = lessonId);
    DECLARE grade INT DEFAULT NULL;
    DECLARE recName VARCHAR(100) CHARACTER SET utf8mb3 DEFAULT NULL;

    SET linkId = NULL;
    IF isClass = 1 THEN
        SET grade = (SELECT Klase FROM am_sem_klases WHERE ID = recId AND SemestrasID = semester);
        SET recName = (SELECT Pavadinimas FROM am_sem_klases WHERE ID = recId AND SemestrasID = semester);
    ELSEIF isClass = 0 THEN
        SET grade = (SELECT TikslineKlase FROM mokiniai_grupes WHERE ID = recId AND SemestrasID = semester);
        SET recName = (SELECT Pavadinimas FROM mokiniai_grupes WHERE ID = recId AND SemestrasID = semester);
    END IF;

    IF semester IS NOT NULL AND grade IS NOT NULL THEN
        INSERT IGNORE INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
        VALUES (lessonId, isClass, recId, grade, recName);
        SET linkId = (SELECT ID FROM pam_faktas_klasesgrupes
                      WHERE PamokosID = lessonId AND Klase = isClass AND RecID = recId);
        IF withStudents = 1 AND isClass = 1 THEN
            INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
            SELECT lessonId, km.MokinioID, linkId, attendanceTypeId
            FROM am_sem_klases_mokiniai km WHERE km.KlasesID = recId;
        ELSEIF withStudents = 1 THEN
            INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
            SELECT lessonId, gs.MokinioID, linkId, attendanceTypeId
            FROM mokiniai_grupes_sar gs WHERE gs.GrupesID = recId;
        END IF;
    END IF;
END //

-- Makes a new lesson and links its classes and groups, answering nothing: the routines that make
-- lessons for the client (a register's, a timetable entry's, a substitute's) share it and answer
-- the new ID themselves. The lesson gets the semester, date, slot (an am_sem_pamokulaikas.ID of
-- that semester), times, teacher, substituted teacher (NULL or 0 = none), target class,
-- discipline, level and lesson type given; every item of classGroupList ('K' or 'G' + ID,
-- comma-separated) is linked with its students, each marked with the main attendance type of kind
-- 'D' (present); an item that names no class or group of the semester links nothing. newId: the
-- lesson's ID, also left as the session's last insert ID; 0 when nothing was made: an unknown or
-- locked semester, a slot of another semester, an unknown teacher, a missing date or time, an
-- error. All of it is made together or not at all; inside a transaction of the caller it becomes
-- part of it.
CREATE PROCEDURE VESMAR_NEW_LESSON(IN semester INT, IN lessonDay DATE, IN slotId INT, IN lessonStart TIME,
                                   IN lessonEnd TIME, IN teacher INT, IN substitutedTeacher INT,
                                   IN targetClass INT, IN discipline INT, IN lessonLevel INT, IN lessonType INT,
                                   IN classGroupList VARCHAR(255) CHARACTER SET utf8mb3, OUT newId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE ownTransaction BOOL DEFAULT @@in_transaction = 0;
    DECLARE usable INT DEFAULT 0;
    DECLARE presentType INT DEFAULT NULL;
    DECLARE rest VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE item VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE linkId INT DEFAULT NULL;
    DECLARE started BOOL DEFAULT FALSE;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        IF started AND ownTransaction THEN
            ROLLBACK;
        ELSEIF started THEN
            ROLLBACK TO SAVEPOINT vesmar_new_lesson;
        END IF;
        SET newId = 0;
    END;

    SET newId = 0;
    SELECT COUNT(*) INTO usable
    FROM am_sem s
    JOIN am_sem_pamokulaikas l ON l.ID = slotId AND l.SemestrasID = s.ID
    JOIN mokytojai m ON m.ID = teacher
    WHERE s.ID = semester AND s.ArUzrakintas = 0;
    SET presentType = (SELECT ID FROM dalyvavimo_tipai WHERE Tipas = 'D' ORDER BY Pagrindinis DESC, EilNr, ID LIMIT 1);

    IF usable > 0 AND lessonDay IS NOT NULL AND lessonStart IS NOT NULL AND lessonEnd IS NOT NULL
       AND targetClass IS NOT NULL AND discipline IS NOT NULL AND lessonType IS NOT NULL THEN
        IF ownTransaction THEN
            START TRANSACTION;
        ELSE
            SAVEPOINT vesmar_new_lesson;
        END IF;
        SET started = TRUE;

        INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, PavaduotasID, TikslineKlase,
                                DisciplinaID, LygisID, UzsiemimoTipasID)
        VALUES (semester, lessonDay, slotId, lessonStart, lessonEnd, teacher, IF(substitutedTeacher > 0, substitutedTeacher, NULL),
                targetClass, discipline, IFNULL(lessonLevel, 0), lessonType);
        SET newId = LAST_INSERT_ID();

        SET rest = IFNULL(classGroupList, '');
        WHILE rest <> '' DO
            SET item = TRIM(SUBSTRING_INDEX(rest, ',', 1));
            SET rest = IF(LOCATE(',', rest) = 0, '', SUBSTRING(rest, LOCATE(',', rest) + 1));
            IF UPPER(LEFT(item, 1)) IN ('K', 'G') AND SUBSTRING(item, 2) REGEXP '^[0-9]+$' THEN
                CALL VESMAR_LINK_KLGR(newId, IF(UPPER(LEFT(item, 1)) = 'K', 1, 0), CAST(SUBSTRING(item, 2) AS UNSIGNED),
                                      1, presentType, linkId);
            END IF;
        END WHILE;

        IF ownTransaction THEN
            COMMIT;
        ELSE
            RELEASE SAVEPOINT vesmar_new_lesson;
        END IF;
        DO LAST_INSERT_ID(newId);
    END IF;
END //

DELIMITER ;
