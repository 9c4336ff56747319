-- Stored routines of the daily grades. Loaded after routines.sql.

SET NAMES utf8mb3;

DELIMITER //

-- Writes a student's daily grade on a lesson (the grade columns of pam_faktas_mokiniai) and
-- answers one row whose first column is the result:
--   1  stored;
--   5  the stored grade, unchanged, is now confirmed;
--   0  not stored: no such participant, both or neither of the two values given, or an error;
--   2  refused: the student's grade is confirmed and can no longer change;
--   3  refused: the lesson's semester is locked;
--   4  refused: the value is not one of the grading system's;
--   6  refused: the participant is not an enrolled student.
-- numericValue is the value of a numeric system ('.' as the decimal point), listId the ID of a
-- list system's value; exactly one of them is given. confirmed: 1 confirmed, 0 not.
CREATE PROCEDURE VESMAR_IVERTINTI(IN lessonId INT, IN studentId INT, IN systemId INT,
                                  IN numericValue DECIMAL(30, 2), IN listId INT, IN confirmed INT,
                                  IN comment VARCHAR(1000) CHARACTER SET utf8mb3)
    MODIFIES SQL DATA
BEGIN
    DECLARE result INT DEFAULT 0;
    DECLARE participants INT DEFAULT 0;
    DECLARE storedSystem INT DEFAULT NULL;
    DECLARE storedList INT DEFAULT 0;
    DECLARE storedNumber DECIMAL(8, 2) DEFAULT NULL;
    DECLARE storedConfirmed CHAR(1) DEFAULT 'N';
    DECLARE semesterLocked INT DEFAULT 0;
    DECLARE studentType VARCHAR(20) DEFAULT NULL;
    DECLARE systemType VARCHAR(20) DEFAULT NULL;
    DECLARE systemStep DECIMAL(6, 2) DEFAULT 0;
    DECLARE lowest DECIMAL(8, 2) DEFAULT NULL;
    DECLARE highest DECIMAL(8, 2) DEFAULT NULL;
    DECLARE shown VARCHAR(30) DEFAULT NULL;
    DECLARE sameGrade BOOL DEFAULT FALSE;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        SELECT 0 AS Rezultatas;
    END;

    check_and_write: BEGIN
        IF lessonId IS NULL OR studentId IS NULL OR systemId IS NULL
           OR (numericValue IS NULL) = (listId IS NULL) THEN
            LEAVE check_and_write;
        END IF;

        SELECT COUNT(*), MAX(mf.PazymioSistemaID), MAX(mf.Pazymys_ListId), MAX(mf.Pazymys_Skaitinis),
               MAX(mf.PazymysPatv), MAX(s.ArUzrakintas), MAX(m.Tipas)
        INTO participants, storedSystem, storedList, storedNumber, storedConfirmed, semesterLocked, studentType
        FROM pam_faktas_mokiniai mf
        JOIN pam_faktas f ON f.ID = mf.PamokosID
        LEFT JOIN am_sem s ON s.ID = f.SemestrasID
        LEFT JOIN mokiniai m ON m.ID = mf.MokinioID
        WHERE mf.PamokosID = lessonId AND mf.MokinioID = studentId
        FOR UPDATE;

        IF participants = 0 THEN
            LEAVE check_and_write;
        END IF;
        IF IFNULL(studentType, '') <> 'Mokinys' THEN
            SET result = 6;
            LEAVE check_and_write;
        END IF;
        IF IFNULL(semesterLocked, 0) = 1 THEN
            SET result = 3;
            LEAVE check_and_write;
        END IF;
        IF storedSystem IS NOT NULL AND storedConfirmed = 'T' THEN
            SET result = 2;
            LEAVE check_and_write;
        END IF;

        SELECT MAX(Tipas), MAX(Zingsnis) INTO systemType, systemStep
        FROM vertinimo_sistemos WHERE ID = systemId;
        SET result = 4;
        IF systemType IS NULL THEN
            LEAVE check_and_write;
        END IF;
        IF listId IS NOT NULL THEN
            IF systemType = 'Skaitinis' THEN
                LEAVE check_and_write;
            END IF;
            SELECT MAX(Reiksme) INTO shown
            FROM vertinimo_sistemos_reiksmes WHERE ID = listId AND SistemosID = systemId;
            IF shown IS NULL THEN
                LEAVE check_and_write;
            END IF;
        ELSE
            IF systemType <> 'Skaitinis' THEN
                LEAVE check_and_write;
            END IF;
            SELECT MIN(Skaitine), MAX(Skaitine) INTO lowest, highest
            FROM vertinimo_sistemos_reiksmes WHERE SistemosID = systemId AND Skaitine IS NOT NULL;
            IF lowest IS NULL OR numericValue < lowest OR numericValue > highest
               OR (systemStep > 0 AND MOD(numericValue, systemStep) <> 0) THEN
                LEAVE check_and_write;
            END IF;
            -- Shown as the number without trailing zeros: 9.50 -> '9.5', 10.00 -> '10'.
            SET shown = TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(numericValue AS CHAR)));
        END IF;

        SET sameGrade = storedSystem = systemId
            AND IF(listId IS NOT NULL, storedList = listId, storedList = 0 AND storedNumber = numericValue);

        UPDATE pam_faktas_mokiniai
        SET PazymioSistemaID = systemId,
            Pazymys_ListId = IFNULL(listId, 0),
            Pazymys_Skaitinis = IF(listId IS NULL, numericValue, NULL),
            Pazymys_Value = shown,
            PazymysPatv = IF(confirmed = 1, 'T', 'N'),
            Pazymys_Info = IFNULL(comment, '')
        WHERE PamokosID = lessonId AND MokinioID = studentId;

        SET result = IF(sameGrade AND confirmed = 1, 5, 1);
    END check_and_write;

    SELECT result AS Rezultatas;
END //

DELIMITER ;
