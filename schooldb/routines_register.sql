-- Stored routines behind the class register window: a new lesson of a register and the planned
-- participation of a class or group per day. Loaded after routines.sql.

SET NAMES utf8mb3;

DELIMITER //

-- Makes a new lesson of the register and answers one row whose first column is its ID, 0 when
-- nothing was made (unknown register, locked semester, a semester without lesson slots, an
-- error). The lesson takes the register's semester, target class, discipline, level, lesson type
-- and teacher, the date lessonDay (today when NULL) and the first lesson slot of the semester with
-- its times. Every class and group of the register's list ('K' or 'G' + ID, comma-separated) is
-- linked to it with its students, each marked with the main attendance type of kind 'D'
-- (present). All of it is made together or not at all; inside a transaction of the caller it
-- becomes part of it. The new ID is also the session's last insert ID afterwards.
CREATE PROCEDURE VESMAR_ADD_NEW(IN registerId INT, IN lessonDay DATE)
    MODIFIES SQL DATA
BEGIN
    DECLARE ownTransaction BOOL DEFAULT @@in_transaction = 0;
    DECLARE semester INT DEFAULT NULL;
    DECLARE teacher INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE classGroupList VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE semesterLocked INT DEFAULT 1;
    DECLARE slotId INT DEFAULT NULL;
    DECLARE slotStart TIME DEFAULT NULL;
    DECLARE slotEnd TIME DEFAULT NULL;
    DECLARE presentType INT DEFAULT NULL;
    DECLARE newId INT DEFAULT 0;
    DECLARE rest VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE item VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE linkId INT DEFAULT NULL;
    DECLARE started BOOL DEFAULT FALSE;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        IF started AND ownTransaction THEN
            ROLLBACK;
        ELSEIF started THEN
            ROLLBACK TO SAVEPOINT vesmar_add_new;
        END IF;
        SELECT 0 AS ID;
    END;

    SELECT MAX(d.SemestrasID), MAX(d.MokytojoID), MAX(d.TikslineKlase), MAX(d.DisciplinaID), MAX(d.LygisID),
           MAX(d.UzsiemimoTipasID), MAX(d.KlasesGrupesList), MAX(s.ArUzrakintas)
    INTO semester, teacher, targetClass, discipline, lessonLevel, lessonType, classGroupList, semesterLocked
    FROM dienynai d
    JOIN am_sem s ON s.ID = d.SemestrasID
    WHERE d.ID = registerId;
    SET slotId = (SELECT l.ID FROM am_sem_pamokulaikas l WHERE l.SemestrasID = semester ORDER BY l.EilesNr, l.ID LIMIT 1);
    SET slotStart = (SELECT Pradzia FROM am_sem_pamokulaikas WHERE ID = slotId);
    SET slotEnd = (SELECT Pabaiga FROM am_sem_pamokulaikas WHERE ID = slotId);
    SET presentType = (SELECT ID FROM dalyvavimo_tipai WHERE Tipas = 'D' ORDER BY Pagrindinis DESC, EilNr, ID LIMIT 1);

    IF semester IS NULL OR IFNULL(semesterLocked, 1) <> 0 OR slotId IS NULL THEN
        SELECT 0 AS ID;
    ELSE
        IF ownTransaction THEN
            START TRANSACTION;
        ELSE
            SAVEPOINT vesmar_add_new;
        END IF;
        SET started = TRUE;

        INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                                DisciplinaID, LygisID, UzsiemimoTipasID)
        VALUES (semester, IFNULL(lessonDay, CURDATE()), slotId, slotStart, slotEnd, teacher, targetClass,
                discipline, lessonLevel, lessonType);
        SET newId = LAST_INSERT_ID();

        -- Every item of the list; one that names no class or group of the semester links nothing.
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
            RELEASE SAVEPOINT vesmar_add_new;
        END IF;
        DO LAST_INSERT_ID(newId);
        SELECT newId AS ID;
    END IF;
END //

-- Per day of the semester, how many students of a class (isClass 1, am_sem_klases.ID) or a group
-- (isClass 0, mokiniai_grupes.ID) have planned participation (numat_dalyvavimas) that applies to
-- the discipline: an entry without disciplines applies to all, one with disciplines to those.
-- Rows: Error ('' for a valid row), Diena, Kiekis; only days with at least one student, in date
-- order. An unknown semester gives one row with its Error text.
CREATE PROCEDURE VESMAR_KIEK_MOKINIU_TURI_NUMATYTU_DALYVAVIMU_SEM_DIENOJE(IN semesterId INT, IN disciplineId INT,
                                                                         IN classGroupId INT, IN isClass INT)
    READS SQL DATA
BEGIN
    DECLARE firstDay DATE DEFAULT NULL;
    DECLARE lastDay DATE DEFAULT NULL;

    SELECT MAX(DataNuo), MAX(DataIki) INTO firstDay, lastDay FROM am_sem WHERE ID = semesterId;
    IF firstDay IS NULL THEN
        SELECT 'Semestras nerastas' AS Error, CAST(NULL AS DATE) AS Diena, 0 AS Kiekis;
    ELSE
        SELECT '' AS Error, d.Diena, COUNT(DISTINCT ms.MokinioID) AS Kiekis
        FROM (SELECT firstDay + INTERVAL seq DAY AS Diena FROM seq_0_to_400
              WHERE firstDay + INTERVAL seq DAY <= lastDay) AS d
        JOIN numat_dalyvavimas nd ON d.Diena BETWEEN nd.DataNuo AND nd.DataIki
        JOIN numat_dalyvavimas_mok_sar ms ON ms.NumatDalID = nd.ID
        JOIN (SELECT km.MokinioID FROM am_sem_klases_mokiniai km WHERE isClass = 1 AND km.KlasesID = classGroupId
              UNION
              SELECT gs.MokinioID FROM mokiniai_grupes_sar gs WHERE isClass = 0 AND gs.GrupesID = classGroupId) AS mem
            ON mem.MokinioID = ms.MokinioID
        WHERE NOT EXISTS (SELECT 1 FROM numat_dalyvavimas_disc_sar ds WHERE ds.NumatDalID = nd.ID)
           OR EXISTS (SELECT 1 FROM numat_dalyvavimas_disc_sar ds
                      WHERE ds.NumatDalID = nd.ID AND ds.DisciplinosID = disciplineId)
        GROUP BY d.Diena
        ORDER BY d.Diena;
    END IF;
END //

DELIMITER ;
