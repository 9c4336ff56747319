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
-- uploads stay theirs). Only the lesson's main teacher or an administrator may do so; success is
-- 1 when the lesson was deleted, else 0. Every call leaves a row in vesmar_audit with the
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

DELIMITER ;
