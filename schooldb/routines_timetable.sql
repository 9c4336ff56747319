-- Stored routines and functions of the timetable, the lesson calendar and the substitution wizard.
-- Loaded after routines.sql. Each procedure answers one result set and leaves the session ready
-- for the next statement; those that make a lesson answer one row whose first column is the new
-- lesson's ID, 0 when nothing was made, and build it through VESMAR_NEW_LESSON as VESMAR_ADD_NEW
-- does, so that the lesson card opens it like any other.

SET NAMES utf8mb3;

DELIMITER //

-- The day of the 14-day timetable cycle that a date of a semester falls on: with M the Monday of
-- the calendar week that holds the semester's first day, ((date - M in days) mod 14) + 1, so days
-- 1..7 are Monday..Sunday of week A and 8..14 those of week B. 0 for a date outside the semester
-- (first and last day included in it), for an unknown semester and for NULL.
CREATE FUNCTION GET_SAVAITES_DIENA_ID_14D(semesterId INT, day DATE)
    RETURNS INT
    READS SQL DATA
BEGIN
    DECLARE firstDay DATE DEFAULT NULL;
    DECLARE lastDay DATE DEFAULT NULL;

    SELECT MAX(DataNuo), MAX(DataIki) INTO firstDay, lastDay FROM am_sem WHERE ID = semesterId;
    IF firstDay IS NULL OR day IS NULL OR day < firstDay OR day > lastDay THEN
        RETURN 0;
    END IF;
    RETURN MOD(DATEDIFF(day, firstDay - INTERVAL WEEKDAY(firstDay) DAY), 14) + 1;
END //

-- Called by the register window before it draws the lesson calendar, so that timetable entries
-- follow groups whose target class changed. This school keeps no such dependent data, so the
-- routine only counts its calls (tvarkarastis_tk_atnaujinimai, one row) and answers one row whose
-- first column is the number of entries it updated: always 0.
CREATE PROCEDURE TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE(IN groupId INT, IN oldTargetClass INT,
                                                               IN newTargetClass INT)
    MODIFIES SQL DATA
BEGIN
    UPDATE tvarkarastis_tk_atnaujinimai SET Kiekis = Kiekis + 1 WHERE ID = 1;
    SELECT 0 AS Atnaujinta;
END //

-- The planned absences of every teacher (mokytojai_numatyti_nedalyvavimai) in the interval
-- fromText..toText ('yyyy-mm-dd', both included): one row per absence and day, in date order, with
-- NumatNedalID, Diena, Pastaba, MokytojoID, DisciplinosID (0 = all the teacher's lessons) and an
-- empty Error. Dates that are not valid, or a start after the end, give one row whose Error says so
-- (the calendar skips such rows); an interval without absences gives an empty result.
CREATE PROCEDURE VESMAR_MOKYTOJU_NUMATYTI_NEDALYVAVIMAI_INTERVALE(IN fromText VARCHAR(30) CHARACTER SET utf8mb3,
                                                                  IN toText VARCHAR(30) CHARACTER SET utf8mb3)
    READS SQL DATA
BEGIN
    DECLARE fromDay DATE DEFAULT NULL;
    DECLARE toDay DATE DEFAULT NULL;
    -- A text that is no date fails its conversion (strict mode); the day then stays NULL.
    DECLARE CONTINUE HANDLER FOR 1292, 1411 BEGIN END;

    SET fromDay = STR_TO_DATE(fromText, '%Y-%m-%d');
    SET toDay = STR_TO_DATE(toText, '%Y-%m-%d');
    -- Only a real date written 'yyyy-mm-dd' counts ('' and '0000-00-00' convert to a zero date).
    IF NOT (DATE_FORMAT(fromDay, '%Y-%m-%d') <=> fromText) OR YEAR(fromDay) = 0 THEN
        SET fromDay = NULL;
    END IF;
    IF NOT (DATE_FORMAT(toDay, '%Y-%m-%d') <=> toText) OR YEAR(toDay) = 0 THEN
        SET toDay = NULL;
    END IF;
    IF fromDay IS NULL OR toDay IS NULL THEN
        SELECT 0 AS NumatNedalID, CAST(NULL AS DATE) AS Diena, '' AS Pastaba, 0 AS MokytojoID, 0 AS DisciplinosID,
               'Neteisinga data' AS Error;
    ELSEIF fromDay > toDay THEN
        SELECT 0 AS NumatNedalID, CAST(NULL AS DATE) AS Diena, '' AS Pastaba, 0 AS MokytojoID, 0 AS DisciplinosID,
               'Pradžios data vėlesnė už pabaigos datą' AS Error;
    ELSE
        SELECT a.ID AS NumatNedalID, GREATEST(a.DataNuo, fromDay) + INTERVAL s.seq DAY AS Diena, a.Pastaba,
               a.MokytojoID, a.DisciplinosID, '' AS Error
        FROM mokytojai_numatyti_nedalyvavimai a
        JOIN seq_0_to_99999 s ON s.seq <= DATEDIFF(LEAST(a.DataIki, toDay), GREATEST(a.DataNuo, fromDay))
        WHERE a.DataNuo <= toDay AND a.DataIki >= fromDay
        ORDER BY Diena, a.MokytojoID, a.ID;
    END IF;
END //

-- Non-zero when the pupils of the target class (1..13) have a holiday on the day in the semester:
-- a row of mokiniu_sventines_dienos for that class or for every class (TikslineKlase 0).
CREATE FUNCTION ArMokinysTuriSventineDienaFunc(semesterId INT, day DATE, targetClass INT)
    RETURNS INT
    READS SQL DATA
BEGIN
    RETURN EXISTS (SELECT 1 FROM mokiniu_sventines_dienos
                   WHERE SemestrasID = semesterId AND Diena = day AND TikslineKlase IN (0, targetClass));
END //

-- The lesson of a timetable entry (am_sem_tvark_det_klasmokt.ID) on lessonDay (today when NULL):
-- the subject object's semester, target class, discipline, level and lesson type, the cell's slot,
-- the entry's effective times (the entry's own, else the cell's, else the slot's: the calendar
-- merges a lesson with its entry only on exactly equal times), the entry's teacher and its one
-- class or group; substitutedTeacher (NULL or 0 = none) becomes PavaduotasID. An unknown entry
-- makes nothing.
CREATE PROCEDURE VESMAR_ADD_NEW_FROM_TVARKARASTIS(IN entryId INT, IN lessonDay DATE, IN substitutedTeacher INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT NULL;
    DECLARE teacher INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE classGroup VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE slotId INT DEFAULT NULL;
    DECLARE lessonStart TIME DEFAULT NULL;
    DECLARE lessonEnd TIME DEFAULT NULL;
    DECLARE newId INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION SELECT 0 AS ID;

    SELECT MAX(obj.SemestrasID), MAX(k.MokytojoID), MAX(obj.TikslineKlase), MAX(obj.DisciplinaID), MAX(obj.LygisID),
           MAX(obj.UzsiemimoTipasID), MAX(k.KlasesGrupesID), MAX(d.PamokosNr),
           MAX(IFNULL(k.Pradzia, IFNULL(d.Pradzia, l.Pradzia))), MAX(IFNULL(k.Pabaiga, IFNULL(d.Pabaiga, l.Pabaiga)))
    INTO semester, teacher, targetClass, discipline, lessonLevel, lessonType, classGroup, slotId, lessonStart, lessonEnd
    FROM am_sem_tvark_det_klasmokt k
    JOIN am_sem_tvark_det d ON d.ID = k.TvarkDetID
    JOIN am_sem_tvarkobj obj ON obj.ID = d.TvarkObjID
    JOIN am_sem_pamokulaikas l ON l.ID = d.PamokosNr
    WHERE k.ID = entryId;

    CALL VESMAR_NEW_LESSON(semester, IFNULL(lessonDay, CURDATE()), slotId, lessonStart, lessonEnd, teacher,
                           substitutedTeacher, targetClass, discipline, lessonLevel, lessonType, classGroup, newId);
    SELECT newId AS ID;
END //

-- The lesson of a register (dienynai.ID) on lessonDay (today when NULL) from lessonStart to
-- lessonEnd: the register's semester, keys, teacher and classes and groups, in the slot of the
-- semester that holds the start time (the earliest such slot, as the calendar's moves find it).
-- No such slot, an unknown register or a missing time makes nothing.
CREATE PROCEDURE VESMAR_ADD_NEW_WITH_KNOWN_TIME(IN registerId INT, IN lessonDay DATE, IN lessonStart TIME,
                                                IN lessonEnd TIME)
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
    SET slotId = (SELECT l.ID FROM am_sem_pamokulaikas l
                  WHERE l.SemestrasID = semester AND lessonStart BETWEEN l.Pradzia AND l.Pabaiga
                  ORDER BY l.Pradzia, l.EilesNr LIMIT 1);

    CALL VESMAR_NEW_LESSON(semester, IFNULL(lessonDay, CURDATE()), slotId, lessonStart, lessonEnd, teacher, NULL,
                           targetClass, discipline, lessonLevel, lessonType, classGroupList, newId);
    SELECT newId AS ID;
END //

-- A lesson that creatingTeacher gives in place of a register's teacher: the register's semester,
-- keys and classes and groups, the creating teacher as MokytojoID and the register's teacher as
-- PavaduotasID, on lessonDay (today when NULL), in slotId (an am_sem_pamokulaikas.ID of the
-- register's semester) from lessonStart to lessonEnd (the slot's times when NULL); slotId 0 or
-- NULL takes the semester's first slot. An unknown register or teacher, or a slot of another
-- semester, makes nothing. Whether substitutes may make lessons at all is the client's decision.
CREATE PROCEDURE VESMAR_ADD_PAV_WIZARD(IN registerId INT, IN lessonDay DATE, IN creatingTeacher INT, IN slotId INT,
                                       IN lessonStart TIME, IN lessonEnd TIME)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT NULL;
    DECLARE teacher INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE classGroupList VARCHAR(255) CHARACTER SET utf8mb3 DEFAULT '';
    DECLARE slot INT DEFAULT NULL;
    DECLARE newId INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION SELECT 0 AS ID;

    SELECT MAX(SemestrasID), MAX(MokytojoID), MAX(TikslineKlase), MAX(DisciplinaID), MAX(LygisID),
           MAX(UzsiemimoTipasID), MAX(KlasesGrupesList)
    INTO semester, teacher, targetClass, discipline, lessonLevel, lessonType, classGroupList
    FROM dienynai WHERE ID = registerId;
    SET slot = IF(IFNULL(slotId, 0) = 0,
                  (SELECT l.ID FROM am_sem_pamokulaikas l WHERE l.SemestrasID = semester ORDER BY l.EilesNr, l.ID LIMIT 1),
                  slotId);

    CALL VESMAR_NEW_LESSON(semester, IFNULL(lessonDay, CURDATE()), slot,
                           IFNULL(lessonStart, (SELECT Pradzia FROM am_sem_pamokulaikas WHERE ID = slot)),
                           IFNULL(lessonEnd, (SELECT Pabaiga FROM am_sem_pamokulaikas WHERE ID = slot)), creatingTeacher,
                           teacher, targetClass, discipline, lessonLevel, lessonType, classGroupList, newId);
    SELECT newId AS ID;
END //

DELIMITER ;
