-- Stored routines of the term and annual evaluations. Loaded after routines.sql.
--
-- An evaluation (am_sem_klases_mokiniai_paz) belongs to a student, a grade type and the subject
-- of a lesson: the lesson's semester, target class, discipline, level and lesson type. A
-- numeric evaluation keeps Pazymys_ListId 0 and its number; a list one the value's ID.

SET NAMES utf8mb3;

DELIMITER //

-- Stores the evaluation of grade type gradeTypeId of a student of the lesson's subject, or
-- replaces the one stored. Answers nothing: what it cannot store it refuses with an error
-- (SQLSTATE 45000), so that the caller learns the evaluation did not change. Refused: no such
-- lesson, participant or grade type; a participant who is not an enrolled student; a locked
-- semester; both or neither of the two values; a value that is not one of the grading system's;
-- a stored evaluation that is confirmed. numericValue is the value of a numeric system ('.' as
-- the decimal point), listId the ID of a list system's value; confirmed: 1 confirmed, 0 not.
-- The last argument is reserved and ignored.
CREATE PROCEDURE VESMAR_IVERTINTI_AMSEM(IN lessonId INT, IN studentId INT, IN systemId INT,
                                        IN numericValue DECIMAL(30, 2), IN listId INT, IN confirmed INT,
                                        IN gradeTypeId INT, IN reserved VARCHAR(255) CHARACTER SET utf8mb3)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE semesterLocked INT DEFAULT 0;
    DECLARE participants INT DEFAULT 0;
    DECLARE studentType VARCHAR(20) CHARACTER SET utf8mb3 DEFAULT NULL;
    DECLARE systemType VARCHAR(20) CHARACTER SET utf8mb3 DEFAULT NULL;
    DECLARE systemStep DECIMAL(6, 2) DEFAULT 0;
    DECLARE lowest DECIMAL(8, 2) DEFAULT NULL;
    DECLARE highest DECIMAL(8, 2) DEFAULT NULL;
    DECLARE shown VARCHAR(30) CHARACTER SET utf8mb3 DEFAULT NULL;
    DECLARE storedConfirmed CHAR(1) DEFAULT NULL;

    IF lessonId IS NULL OR studentId IS NULL OR systemId IS NULL OR gradeTypeId IS NULL
       OR (numericValue IS NULL) = (listId IS NULL) THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Exactly one of a numeric and a list value is needed';
    END IF;

    SELECT MAX(f.SemestrasID), MAX(f.TikslineKlase), MAX(f.DisciplinaID), MAX(f.LygisID),
           MAX(f.UzsiemimoTipasID), MAX(s.ArUzrakintas)
    INTO semester, targetClass, discipline, lessonLevel, lessonType, semesterLocked
    FROM pam_faktas f
    JOIN am_sem s ON s.ID = f.SemestrasID
    WHERE f.ID = lessonId;
    IF semester IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No such lesson';
    END IF;
    IF semesterLocked = 1 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The semester is locked';
    END IF;

    SELECT COUNT(*), MAX(m.Tipas) INTO participants, studentType
    FROM pam_faktas_mokiniai mf
    LEFT JOIN mokiniai m ON m.ID = mf.MokinioID
    WHERE mf.PamokosID = lessonId AND mf.MokinioID = studentId;
    IF participants = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The student does not take part in the lesson';
    END IF;
    IF IFNULL(studentType, '') <> 'Mokinys' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The participant is not an enrolled student';
    END IF;
    IF (SELECT COUNT(*) FROM pazymiai_tipai WHERE ID = gradeTypeId) = 0 THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No such grade type';
    END IF;

    SELECT MAX(Tipas), MAX(Zingsnis) INTO systemType, systemStep FROM vertinimo_sistemos WHERE ID = systemId;
    IF listId IS NOT NULL THEN
        SELECT MAX(Reiksme) INTO shown
        FROM vertinimo_sistemos_reiksmes WHERE ID = listId AND SistemosID = systemId;
        IF systemType = 'Skaitinis' THEN
            SET shown = NULL;
        END IF;
    ELSEIF systemType = 'Skaitinis' THEN
        SELECT MIN(Skaitine), MAX(Skaitine) INTO lowest, highest
        FROM vertinimo_sistemos_reiksmes WHERE SistemosID = systemId AND Skaitine IS NOT NULL;
        IF lowest IS NOT NULL AND numericValue BETWEEN lowest AND highest
           AND (systemStep <= 0 OR MOD(numericValue, systemStep) = 0) THEN
            -- Shown as the number without trailing zeros: 7.50 -> '7.5', 10.00 -> '10'.
            SET shown = TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(numericValue AS CHAR)));
        END IF;
    END IF;
    IF shown IS NULL THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The value is not one of the grading system';
    END IF;

    SELECT MAX(PazymysPatv) INTO storedConfirmed
    FROM am_sem_klases_mokiniai_paz
    WHERE MokinioID = studentId AND SemestrasID = semester AND TikslineKlase = targetClass
      AND DisciplinaID = discipline AND LygisID = lessonLevel AND UzsiemimoTipasID = lessonType
      AND PazymioTipasID = gradeTypeId;
    IF storedConfirmed = 'T' THEN
        SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A confirmed evaluation can no longer change';
    END IF;

    INSERT INTO am_sem_klases_mokiniai_paz
        (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID,
         PazymioSistemaID, Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv, MokytojoID, Keista)
    VALUES (studentId, semester, targetClass, discipline, lessonLevel, lessonType, gradeTypeId,
            systemId, IFNULL(listId, 0), IF(listId IS NULL, numericValue, NULL), shown,
            IF(confirmed = 1, 'T', 'N'), CAST(IFNULL(@QZT_LOGGED_USER_ID, 0) AS SIGNED), NOW())
    ON DUPLICATE KEY UPDATE
        PazymioSistemaID = VALUES(PazymioSistemaID), Pazymys_ListId = VALUES(Pazymys_ListId),
        Pazymys_Skaitinis = VALUES(Pazymys_Skaitinis), Pazymys_Value = VALUES(Pazymys_Value),
        PazymysPatv = VALUES(PazymysPatv), MokytojoID = VALUES(MokytojoID), Keista = VALUES(Keista);
END //

-- The values of the term-grade sheet for one student (studentId) or for every participant of the
-- lesson (studentId NULL): the evaluation of grade type gradeTypeId, the grades of the period with
-- their colours, averages, levels, sums and the cumulative values, numbers written with the
-- decimal separator sep. They go into the session's temporary table vesmar_amsem_vert (made
-- afresh, one row per student, empty for an unknown lesson), which the caller reads and drops;
-- nothing reaches the client from here.
--
-- The period's grades are the student's daily grades in lessons of the lesson's semester, target
-- class, discipline, level and lesson type. With showAll = 1 the options widen it: an annual
-- grade type (pazymiai_tipai.Tipas 'M') takes the whole school year, mergeModules every level,
-- mergeModuleDisciplines the disciplines of the same discipline group, and activityId > 0 also
-- that lesson type. Grades are listed in lesson order ('.' stays in them when sep is the list's
-- own comma); colours: red (16711680) for a number below 4, blue (255) for a grade merged from
-- another discipline, level or lesson type, black (0) otherwise.
--
-- Levels 0-4 (-1 none) come from the rounded average: 1-3, 4, 5-6, 7-8, 9-10. VidurkisSktAndZod
-- also counts list values that carry a number. The cumulative values are the average and the sum
-- of the student's numeric evaluations of other grade types of the subject in the school year,
-- '0,00' when there are none. VertSistZingsnis is the step of the evaluation's grading system
-- (else of the grades' one, else 1); SumaVisi the sum of the numeric grades, written as the
-- server writes numbers when that step is 1.
CREATE PROCEDURE VESMAR_AMSEM_VERT_FILL(IN lessonId INT, IN studentId INT, IN gradeTypeId INT,
                                        IN sep VARCHAR(5) CHARACTER SET utf8mb3, IN showAll INT,
                                        IN mergeModules INT, IN mergeModuleDisciplines INT, IN activityId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE semester INT DEFAULT NULL;
    DECLARE schoolYear INT DEFAULT NULL;
    DECLARE targetClass INT DEFAULT NULL;
    DECLARE discipline INT DEFAULT NULL;
    DECLARE disciplineGroup INT DEFAULT NULL;
    DECLARE lessonLevel INT DEFAULT NULL;
    DECLARE lessonType INT DEFAULT NULL;
    DECLARE wholeYear BOOL DEFAULT FALSE;
    DECLARE widen BOOL DEFAULT showAll = 1;

    DROP TEMPORARY TABLE IF EXISTS vesmar_amsem_vert;
    CREATE TEMPORARY TABLE vesmar_amsem_vert (
        MokinioID INT NOT NULL PRIMARY KEY,
        PazymioSistemaID INT NOT NULL,
        PazymysID BIGINT NOT NULL,
        Pazymys_Value VARCHAR(30) CHARACTER SET utf8mb3 NOT NULL,
        PazymysPatv INT NOT NULL,
        VertSistSkaitine INT NOT NULL,
        Vidurkis VARCHAR(40) CHARACTER SET utf8mb3 NOT NULL,
        PazymiaiVisi TEXT CHARACTER SET utf8mb3 NOT NULL,
        PazymiaiVisiSpalvos TEXT CHARACTER SET utf8mb3 NOT NULL,
        VidurkisZod INT NOT NULL,
        VidurkisSktAndZod INT NOT NULL,
        Kaupiamasis VARCHAR(40) CHARACTER SET utf8mb3 NOT NULL,
        KaupiamasisSuma VARCHAR(40) CHARACTER SET utf8mb3 NOT NULL,
        VertSistZingsnis DECIMAL(6, 2) NOT NULL,
        SumaVisi VARCHAR(40) CHARACTER SET utf8mb3 NOT NULL
    );

    SELECT MAX(f.SemestrasID), MAX(s.MetaiID), MAX(f.TikslineKlase), MAX(f.DisciplinaID), MAX(d.GrupesID),
           MAX(f.LygisID), MAX(f.UzsiemimoTipasID)
    INTO semester, schoolYear, targetClass, discipline, disciplineGroup, lessonLevel, lessonType
    FROM pam_faktas f
    JOIN am_sem s ON s.ID = f.SemestrasID
    LEFT JOIN disciplinos d ON d.ID = f.DisciplinaID
    WHERE f.ID = lessonId;
    SET wholeYear = widen AND IFNULL((SELECT MAX(Tipas) FROM pazymiai_tipai WHERE ID = gradeTypeId) = 'M', FALSE);

    IF semester IS NOT NULL THEN
        INSERT INTO vesmar_amsem_vert
        SELECT v.MokinioID,
               IFNULL(v.evSystem, 0),
               IF(v.evSystem IS NULL, 0, IF(v.evList = 0, TRUNCATE(v.evNumber * 100, 0) + 1000000, v.evList)),
               IF(v.evSystem IS NULL, '', IF(v.evList = 0, REPLACE(v.evValue, '.', sep), v.evValue)),
               IF(v.evConfirmed = 'T', 1, 0),
               IF(v.evSystem IS NOT NULL AND v.evList = 0, 1, 0),
               IF(v.average IS NULL, '-', REPLACE(CAST(v.average AS CHAR), '.', sep)),
               IFNULL(v.grades, ''),
               IFNULL(v.colours, ''),
               CASE WHEN v.average IS NULL THEN -1 WHEN ROUND(v.average) < 4 THEN 0 WHEN ROUND(v.average) < 5 THEN 1
                    WHEN ROUND(v.average) < 7 THEN 2 WHEN ROUND(v.average) < 9 THEN 3 ELSE 4 END,
               CASE WHEN v.mixedAverage IS NULL THEN -1 WHEN ROUND(v.mixedAverage) < 4 THEN 0
                    WHEN ROUND(v.mixedAverage) < 5 THEN 1 WHEN ROUND(v.mixedAverage) < 7 THEN 2
                    WHEN ROUND(v.mixedAverage) < 9 THEN 3 ELSE 4 END,
               IF(v.cumulative IS NULL, '0,00', REPLACE(CAST(v.cumulative AS CHAR), '.', sep)),
               IF(v.cumulativeSum IS NULL, '0,00', REPLACE(CAST(v.cumulativeSum AS CHAR), '.', sep)),
               v.step,
               IF(v.total IS NULL, '',
                  IF(v.step = 1, CAST(v.total AS CHAR),
                     REPLACE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(v.total AS CHAR))), '.', sep)))
        FROM (
            SELECT st.MokinioID, g.grades, g.colours, g.average, g.mixedAverage, g.total,
                   ev.evSystem, ev.evList, ev.evNumber, ev.evValue, ev.evConfirmed,
                   CAST(IFNULL(ev.evStep, IFNULL(g.gradesStep, 1)) AS DECIMAL(6, 2)) AS step,
                   cu.cumulative, cu.cumulativeSum
            FROM (
                SELECT studentId AS MokinioID FROM DUAL WHERE studentId IS NOT NULL
                UNION
                SELECT x.MokinioID FROM pam_faktas_mokiniai x WHERE studentId IS NULL AND x.PamokosID = lessonId
            ) AS st
            LEFT JOIN (
                SELECT mf.MokinioID,
                       GROUP_CONCAT(IF(sep = ',', mf.Pazymys_Value, REPLACE(mf.Pazymys_Value, '.', sep))
                                    ORDER BY f.Data, f.Pradzia, f.ID SEPARATOR ',') AS grades,
                       GROUP_CONCAT(CASE WHEN mf.Pazymys_ListId = 0 AND mf.Pazymys_Skaitinis < 4 THEN 16711680
                                         WHEN f.DisciplinaID <> discipline OR f.LygisID <> lessonLevel
                                              OR f.UzsiemimoTipasID <> lessonType THEN 255
                                         ELSE 0 END
                                    ORDER BY f.Data, f.Pradzia, f.ID SEPARATOR ',') AS colours,
                       CAST(AVG(IF(mf.Pazymys_ListId = 0, mf.Pazymys_Skaitinis, NULL)) AS DECIMAL(10, 2)) AS average,
                       CAST(AVG(IF(mf.Pazymys_ListId = 0, mf.Pazymys_Skaitinis, r.Skaitine)) AS DECIMAL(10, 2))
                           AS mixedAverage,
                       CAST(SUM(IF(mf.Pazymys_ListId = 0, mf.Pazymys_Skaitinis, NULL)) AS DECIMAL(12, 2)) AS total,
                       MAX(IF(mf.Pazymys_ListId = 0, vs.Zingsnis, NULL)) AS gradesStep
                FROM (
                    SELECT studentId AS MokinioID FROM DUAL WHERE studentId IS NOT NULL
                    UNION
                    SELECT x.MokinioID FROM pam_faktas_mokiniai x WHERE studentId IS NULL AND x.PamokosID = lessonId
                ) AS gst
                JOIN pam_faktas_mokiniai mf ON mf.MokinioID = gst.MokinioID
                JOIN pam_faktas f ON f.ID = mf.PamokosID
                JOIN am_sem s ON s.ID = f.SemestrasID
                LEFT JOIN disciplinos d ON d.ID = f.DisciplinaID
                LEFT JOIN vertinimo_sistemos vs ON vs.ID = mf.PazymioSistemaID
                LEFT JOIN vertinimo_sistemos_reiksmes r ON mf.Pazymys_ListId <> 0 AND r.ID = mf.Pazymys_ListId
                WHERE mf.PazymioSistemaID IS NOT NULL
                  AND IF(wholeYear, s.MetaiID = schoolYear, f.SemestrasID = semester)
                  AND f.TikslineKlase = targetClass
                  AND (f.DisciplinaID = discipline
                       OR (widen AND mergeModuleDisciplines = 1 AND d.GrupesID IS NOT NULL AND d.GrupesID = disciplineGroup))
                  AND (f.LygisID = lessonLevel OR (widen AND mergeModules = 1))
                  AND (f.UzsiemimoTipasID = lessonType OR (widen AND activityId > 0 AND f.UzsiemimoTipasID = activityId))
                GROUP BY mf.MokinioID
            ) AS g ON g.MokinioID = st.MokinioID
            LEFT JOIN (
                SELECT p.MokinioID, p.PazymioSistemaID AS evSystem, p.Pazymys_ListId AS evList,
                       p.Pazymys_Skaitinis AS evNumber, p.Pazymys_Value AS evValue, p.PazymysPatv AS evConfirmed,
                       vs.Zingsnis AS evStep
                FROM (
                    SELECT studentId AS MokinioID FROM DUAL WHERE studentId IS NOT NULL
                    UNION
                    SELECT x.MokinioID FROM pam_faktas_mokiniai x WHERE studentId IS NULL AND x.PamokosID = lessonId
                ) AS est
                JOIN am_sem_klases_mokiniai_paz p ON p.MokinioID = est.MokinioID
                LEFT JOIN vertinimo_sistemos vs ON vs.ID = p.PazymioSistemaID
                WHERE p.SemestrasID = semester AND p.TikslineKlase = targetClass AND p.DisciplinaID = discipline
                  AND p.LygisID = lessonLevel AND p.UzsiemimoTipasID = lessonType AND p.PazymioTipasID = gradeTypeId
            ) AS ev ON ev.MokinioID = st.MokinioID
            LEFT JOIN (
                SELECT p.MokinioID, CAST(AVG(p.Pazymys_Skaitinis) AS DECIMAL(10, 2)) AS cumulative,
                       CAST(SUM(p.Pazymys_Skaitinis) AS DECIMAL(12, 2)) AS cumulativeSum
                FROM (
                    SELECT studentId AS MokinioID FROM DUAL WHERE studentId IS NOT NULL
                    UNION
                    SELECT x.MokinioID FROM pam_faktas_mokiniai x WHERE studentId IS NULL AND x.PamokosID = lessonId
                ) AS cst
                JOIN am_sem_klases_mokiniai_paz p ON p.MokinioID = cst.MokinioID
                JOIN am_sem s ON s.ID = p.SemestrasID
                WHERE s.MetaiID = schoolYear AND p.TikslineKlase = targetClass AND p.DisciplinaID = discipline
                  AND p.LygisID = lessonLevel AND p.UzsiemimoTipasID = lessonType
                  AND p.PazymioTipasID <> gradeTypeId AND p.Pazymys_ListId = 0
                GROUP BY p.MokinioID
            ) AS cu ON cu.MokinioID = st.MokinioID
        ) AS v;
    END IF;
END //

-- One row for one student of a lesson, as VESMAR_AMSEM_VERT_FILL describes it; no row for an
-- unknown lesson.
CREATE PROCEDURE VESMAR_GET_AMSEM_VERT_ONE_MOK_CPP(IN lessonId INT, IN studentId INT, IN gradeTypeId INT,
                                                   IN sep VARCHAR(5) CHARACTER SET utf8mb3, IN showAll INT,
                                                   IN mergeModules INT, IN mergeModuleDisciplines INT,
                                                   IN activityId INT)
    MODIFIES SQL DATA
BEGIN
    CALL VESMAR_AMSEM_VERT_FILL(lessonId, IFNULL(studentId, 0), gradeTypeId, sep, showAll, mergeModules,
                                mergeModuleDisciplines, activityId);
    SELECT PazymioSistemaID, PazymysID, Pazymys_Value, PazymysPatv, VertSistSkaitine, Vidurkis, PazymiaiVisi,
           PazymiaiVisiSpalvos, VidurkisZod, VidurkisSktAndZod, Kaupiamasis, KaupiamasisSuma, VertSistZingsnis, SumaVisi
    FROM vesmar_amsem_vert;
    DROP TEMPORARY TABLE IF EXISTS vesmar_amsem_vert;
END //

-- Deletes the student's evaluation of grade type gradeTypeId of the lesson's subject and
-- answers one row whose first column is the result: 1 deleted; 0 nothing deleted (no such
-- evaluation, or userId is neither the lesson's main teacher nor an administrator); 2 refused:
-- the evaluation is confirmed and only an administrator may delete it; 3 refused: the lesson's
-- semester is locked, as for every write of it; -1 an error. Every call leaves a row in
-- vesmar_audit with the client's session variables.
CREATE PROCEDURE VESMAR_DEL_IVERTIS_AMSEM(IN lessonId INT, IN studentId INT, IN gradeTypeId INT, IN userId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE result INT DEFAULT 0;
    DECLARE allowed INT DEFAULT 0;
    DECLARE isAdmin INT DEFAULT 0;
    DECLARE evaluationId INT DEFAULT NULL;
    DECLARE evConfirmed CHAR(1) DEFAULT NULL;
    DECLARE semesterLocked INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        SELECT -1 AS Rezultatas;
    END;

    SELECT COUNT(*), IFNULL(MAX(m.Admin), 0) INTO allowed, isAdmin
    FROM pam_faktas f
    JOIN mokytojai m ON m.ID = userId
    WHERE f.ID = lessonId AND (f.MokytojoID = m.ID OR m.Admin = 1);

    SELECT MAX(p.ID), MAX(p.PazymysPatv), IFNULL(MAX(s.ArUzrakintas), 0)
    INTO evaluationId, evConfirmed, semesterLocked
    FROM pam_faktas f
    JOIN am_sem s ON s.ID = f.SemestrasID
    JOIN am_sem_klases_mokiniai_paz p
        ON p.SemestrasID = f.SemestrasID AND p.TikslineKlase = f.TikslineKlase AND p.DisciplinaID = f.DisciplinaID
       AND p.LygisID = f.LygisID AND p.UzsiemimoTipasID = f.UzsiemimoTipasID
    WHERE f.ID = lessonId AND p.MokinioID = studentId AND p.PazymioTipasID = gradeTypeId;

    IF allowed > 0 AND evaluationId IS NOT NULL THEN
        IF semesterLocked = 1 THEN
            SET result = 3;
        ELSEIF evConfirmed = 'T' AND isAdmin <> 1 THEN
            SET result = 2;
        ELSE
            DELETE FROM am_sem_klases_mokiniai_paz WHERE ID = evaluationId;
            SET result = 1;
        END IF;
    END IF;

    INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                              SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
    VALUES ('VESMAR_DEL_IVERTIS_AMSEM', IFNULL(lessonId, 0), IFNULL(userId, 0), result = 1,
            @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
            @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);

    SELECT result AS Rezultatas;
END //

DELIMITER ;
