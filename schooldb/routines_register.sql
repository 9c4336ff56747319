-- Stored routines behind the class register window: a new lesson of a register and the planned
-- participation of a class or group per day. Loaded after routines.sql.

SET NAMES utf8mb3;

DELIMITER //

-- Makes a new lesson of the register and answers one row whose first column is its ID, 0 when
-- nothing was made (unknown register, locked semester, a semester without lesson slots, an
-- error). The lesson takes the register's semester, target class, discipline, level, lesson type
-- and teacher, the date lessonDay (today when NULL) and the first lesson slot of the semester with
-- its times. Every class and group of the register's list is linked to it with its students,
-- marked present (VESMAR_NEW_LESSON). All of it is made together or not at all; inside a
-- transaction of the caller it becomes part of it. The new ID is also the session's last insert
-- ID afterwards.
CREATE PROCEDURE VESMAR_ADD_NEW(IN registerId INT, IN lessonDay DATE)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT NULL;
    DECLARE teacher INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE classGroupList VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE slotId INT DEFAULT NULL;
    DECLARE newId INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION SELECT 0 AS ID;

    SELECT MAX(SemestrasID), MAX(MokytojoID), MAX(TikslineKlase), MAX(DisciplinaID), MAX(LygisID),
           MAX(UzsiemimoTipasID), MAX(KlasesGrupesList)
    INTO semester, teacher, targetClass, discipline, lessonLevel, lessonType, classGroupList
    FROM dienynai WHERE ID = registerId;
    SET slotId = (SELECT l.ID FROM am_sem_pamokulaikas l WHERE l.SemestrasID = semester ORDER BY l.EilesNr, l.ID LIMIT 1);

    CALL VESMAR_NEW_LESSON(semester, IFNULL(lessonDay, CURDATE()), slotId,
                           (SELECT Pradzia FROM am_sem_pamokulaikas WHERE ID = slotId),
                           (SELECT Pabaiga FROM am_sem_pamokulaikas WHERE ID = slotId), teacher, NULL, targetClass,
                           discipline, lessonLevel, lessonType, classGroupList, newId);
    SELECT newId AS ID;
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
