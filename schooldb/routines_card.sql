-- Stored routines behind the student card of a lesson: removing a student, or a class or group,
-- from the lesson, and deleting a student's daily grade. Loaded after routines.sql.
--
-- Each answers with one row whose first column is exactly 1 when it did what was asked and 0
-- otherwise; the client treats any other value as failure. Nothing changes in a locked semester.

SET NAMES utf8mb3;

DELIMITER //

-- Removes the student from the lesson, with the behaviour marks noted for the student on it.
-- 0 when the student does not take part or the lesson's semester is locked.
CREATE PROCEDURE VESMAR_DEL_MOK(IN lessonId INT, IN studentId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE participants INT DEFAULT 0;

    SELECT COUNT(*) INTO participants
    FROM pam_faktas_mokiniai mf
    JOIN pam_faktas f ON f.ID = mf.PamokosID
    JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
    WHERE mf.PamokosID = lessonId AND mf.MokinioID = studentId;

    IF participants = 0 THEN
        SELECT 0 AS Result;
    ELSE
        DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID = lessonId AND MokinioID = studentId;
        DELETE FROM pam_faktas_mokiniai WHERE PamokosID = lessonId AND MokinioID = studentId;
        SELECT 1 AS Result;
    END IF;
END //

-- Whether linkId is a class-or-group link (pam_faktas_klasesgrupes.ID) of the lesson in an
-- unlocked semester. A student added singly has no link (NULL), so there is nothing to remove.
CREATE FUNCTION VESMAR_KLGR_REMOVABLE(lessonId INT, linkId INT)
    RETURNS INT
    READS SQL DATA
BEGIN
    RETURN (SELECT COUNT(*)
            FROM pam_faktas_klasesgrupes kg
            JOIN pam_faktas f ON f.ID = kg.PamokosID
            JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
            WHERE kg.ID = linkId AND kg.PamokosID = lessonId);
END //

-- Removes the class-or-group link only: the students who came through it stay in the lesson as
-- students added singly.
CREATE PROCEDURE VESMAR_DEL_KLGR(IN lessonId INT, IN linkId INT)
    MODIFIES SQL DATA
BEGIN
    IF VESMAR_KLGR_REMOVABLE(lessonId, linkId) = 0 THEN
        SELECT 0 AS Result;
    ELSE
        UPDATE pam_faktas_mokiniai SET IkeltasSuKlGrID = NULL WHERE PamokosID = lessonId AND IkeltasSuKlGrID = linkId;
        DELETE FROM pam_faktas_klasesgrupes WHERE ID = linkId;
        SELECT 1 AS Result;
    END IF;
END //

-- Removes the class-or-group link together with the students who came through it (and their
-- behaviour marks on the lesson).
CREATE PROCEDURE VESMAR_DEL_KLGR_EVERYTHING(IN lessonId INT, IN linkId INT)
    MODIFIES SQL DATA
BEGIN
    IF VESMAR_KLGR_REMOVABLE(lessonId, linkId) = 0 THEN
        SELECT 0 AS Result;
    ELSE
        DELETE e.* FROM pam_faktas_mokiniai_elgesys e
        JOIN pam_faktas_mokiniai mf ON mf.PamokosID = e.PamokosID AND mf.MokinioID = e.MokinioID
        WHERE mf.PamokosID = lessonId AND mf.IkeltasSuKlGrID = linkId;
        DELETE FROM pam_faktas_mokiniai WHERE PamokosID = lessonId AND IkeltasSuKlGrID = linkId;
        DELETE FROM pam_faktas_klasesgrupes WHERE ID = linkId;
        SELECT 1 AS Result;
    END IF;
END //

-- Deletes the student's daily grade on the lesson (the comment stays). Only the lesson's main or
-- an additional teacher, or an administrator (userId), may do so, and not once the grade is
-- confirmed. 1 also when the student has no grade; 0 when the student does not take part.
CREATE PROCEDURE VESMAR_DEL_IVERTIS(IN lessonId INT, IN studentId INT, IN userId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE participants INT DEFAULT 0;
    DECLARE confirmed INT DEFAULT 0;
    DECLARE allowed INT DEFAULT 0;

    SELECT COUNT(*), IFNULL(MAX(mf.PazymioSistemaID IS NOT NULL AND mf.PazymysPatv = 'T'), 0)
    INTO participants, confirmed
    FROM pam_faktas_mokiniai mf
    JOIN pam_faktas f ON f.ID = mf.PamokosID
    JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
    WHERE mf.PamokosID = lessonId AND mf.MokinioID = studentId;

    SELECT COUNT(*) INTO allowed
    FROM pam_faktas f
    JOIN mokytojai m ON m.ID = userId
    WHERE f.ID = lessonId
      AND (m.Admin = 1 OR f.MokytojoID = m.ID
           OR EXISTS (SELECT 1 FROM pam_faktas_papildomi_mokytojai p WHERE p.PamokosID = f.ID AND p.MokytojoID = m.ID));

    IF participants = 0 OR confirmed = 1 OR allowed = 0 THEN
        SELECT 0 AS Result;
    ELSE
        UPDATE pam_faktas_mokiniai
        SET PazymioSistemaID = NULL, Pazymys_ListId = 0, Pazymys_Skaitinis = NULL, Pazymys_Value = '',
            PazymysPatv = 'N'
        WHERE PamokosID = lessonId AND MokinioID = studentId;
        SELECT 1 AS Result;
    END IF;
END //

DELIMITER ;
