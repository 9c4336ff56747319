-- Stored routines of the timetable and the lesson calendar. Loaded after routines.sql.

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

DELIMITER ;
