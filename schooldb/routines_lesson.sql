-- Stored routines behind the lesson record: who takes part in a lesson, their attendance, and
-- the integration of lessons taught at the same time. Loaded after routines.sql.
--
-- The membership and attendance routines answer with one row whose first column is exactly 1
-- when they did what was asked and 0 otherwise; the client treats any other value as failure.

SET NAMES utf8mb3;

DELIMITER //

-- Links a class or group to a lesson with VESMAR_LINK_KLGR (routines.sql) and answers 1 when it
-- is linked, 0 when the lesson, or the class or group in the lesson's semester, does not exist.
-- The students it adds have no attendance type yet.
CREATE PROCEDURE VESMAR_ADD_KLGR(IN lessonId INT, IN isClass INT, IN recId INT, IN withStudents INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE linkId INT DEFAULT NULL;

    CALL VESMAR_LINK_KLGR(lessonId, isClass, recId, withStudents, NULL, linkId);
    SELECT IF(linkId IS NULL, 0, 1) AS Result;
END //

-- Adds one student, found by the student's code (mokiniai.MokinioKodas), to the lesson. 0 when
-- the lesson does not exist, no student or more than one has the code, or the student already
-- takes part.
CREATE PROCEDURE VESMAR_ADD_MOKINYS_BY_KODAS(IN lessonId INT, IN code VARCHAR(255) CHARACTER SET utf8mb3)
    MODIFIES SQL DATA
BEGIN
    DECLARE matches INT DEFAULT (SELECT COUNT(*) FROM mokiniai WHERE MokinioKodas = code);

    IF code = '' OR matches <> 1 OR NOT EXISTS (SELECT 1 FROM pam_faktas WHERE ID = lessonId) THEN
        SELECT 0 AS Result;
    ELSE
        INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID)
        SELECT lessonId, ID, NULL FROM mokiniai WHERE MokinioKodas = code;
        SELECT IF(ROW_COUNT() = 1, 1, 0) AS Result;
    END IF;
END //

-- Sets a student's attendance type in a lesson; NULL clears it. 0 when the student does not take
-- part in the lesson or the type does not exist.
CREATE PROCEDURE VESMAR_DALYVAUTI(IN lessonId INT, IN studentId INT, IN typeId INT)
    MODIFIES SQL DATA
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pam_faktas_mokiniai WHERE PamokosID = lessonId AND MokinioID = studentId)
       OR (typeId IS NOT NULL AND NOT EXISTS (SELECT 1 FROM dalyvavimo_tipai WHERE ID = typeId)) THEN
        SELECT 0 AS Result;
    ELSE
        UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = typeId
        WHERE PamokosID = lessonId AND MokinioID = studentId;
        SELECT 1 AS Result;
    END IF;
END //

-- 1 when the lesson belongs to an integration group, else 0.
CREATE PROCEDURE INTEGRATED_PAM_FAKTAS(IN lessonId INT)
    READS SQL DATA
BEGIN
    SELECT IF(EXISTS (SELECT 1 FROM pam_faktas_integr_sar WHERE PamokosID = lessonId), 1, 0) AS Integrated;
END //

-- The lessons that could be integrated with the lesson: the other lessons of its semester held
-- on the same date in the same slot for the same target class, one row each (ID), by ID.
CREATE PROCEDURE INTEGRATION_AVAILABILITY_TO_PAM_FAKTAS(IN lessonId INT)
    READS SQL DATA
BEGIN
    SELECT o.ID
    FROM pam_faktas p
    JOIN pam_faktas o ON o.SemestrasID = p.SemestrasID AND o.Data = p.Data AND o.EilesNr = p.EilesNr
                     AND o.TikslineKlase = p.TikslineKlase AND o.ID <> p.ID
    WHERE p.ID = lessonId
    ORDER BY o.ID;
END //

-- Puts the lesson into an integration group and answers with the group's ID (0 when the lesson
-- does not exist). The group is the lesson's own when it has one, else that of the first lesson
-- of lessonList (IDs separated by commas) that has one, else a new group. The third argument is
-- reserved; the client sends ''.
CREATE PROCEDURE INTEGRATION_PAM_FAKTAS_INSERT(IN lessonId INT, IN lessonList TEXT CHARACTER SET utf8mb3,
                                               IN reserved VARCHAR(255) CHARACTER SET utf8mb3)
    MODIFIES SQL DATA
BEGIN
    DECLARE groupId INT DEFAULT (SELECT IntegrID FROM pam_faktas_integr_sar WHERE PamokosID = lessonId);

    IF NOT EXISTS (SELECT 1 FROM pam_faktas WHERE ID = lessonId) THEN
        SELECT 0 AS IntegrID;
    ELSE
        IF groupId IS NULL THEN
            SET groupId = (SELECT s.IntegrID FROM pam_faktas_integr_sar s
                           WHERE FIND_IN_SET(s.PamokosID, IFNULL(lessonList, '')) > 0
                           ORDER BY FIND_IN_SET(s.PamokosID, lessonList) LIMIT 1);
        END IF;
        IF groupId IS NULL THEN
            SET groupId = (SELECT IFNULL(MAX(IntegrID), 0) + 1 FROM pam_faktas_integr_sar);
        END IF;
        INSERT INTO pam_faktas_integr_sar (IntegrID, PamokosID) VALUES (groupId, lessonId)
        ON DUPLICATE KEY UPDATE IntegrID = groupId;
        SELECT groupId AS IntegrID;
    END IF;
END //

-- Takes the lesson out of its integration group; a group left with a single lesson is no group
-- and goes as well. Answers with nothing.
CREATE PROCEDURE INTEGRATION_PAM_FAKTAS_DELETE(IN lessonId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE groupId INT DEFAULT (SELECT IntegrID FROM pam_faktas_integr_sar WHERE PamokosID = lessonId);

    IF groupId IS NOT NULL THEN
        DELETE FROM pam_faktas_integr_sar WHERE PamokosID = lessonId;
        IF (SELECT COUNT(*) FROM pam_faktas_integr_sar WHERE IntegrID = groupId) < 2 THEN
            DELETE FROM pam_faktas_integr_sar WHERE IntegrID = groupId;
        END IF;
    END IF;
END //

DELIMITER ;
