-- The timetable of demo_vesmar.sql's registers, loaded right after it: the weekly pattern of their
-- lessons as permanent entries of the active timetable of each semester of the current year,
-- stored in 7-day form (cycle days d and d + 7). Mockus (302) is also in 9a's mathematics cells,
-- with his own times: the second half of the lesson, which the lesson card proposes when he is
-- added to such a lesson. The informatics cells have times of their own (11:55 - 12:35); that
-- register's class and group have an entry each, as an entry holds one class or group.

SET NAMES utf8mb3;

-- Raktas: the register of semester 3's numbering; Objektas: its subject object (+ 10 in semester 4).
CREATE TEMPORARY TABLE vesmar_tvarka (
    Raktas INT, Diena INT, Eile INT, Objektas INT, MokytojoID INT, Kambarys INT, KlasesGrupesID VARCHAR(20));
INSERT INTO vesmar_tvarka VALUES
    (501, 0, 2, 501, 301, 501, 'K501'), (501, 2, 3, 501, 301, 501, 'K501'), (501, 4, 1, 501, 301, 501, 'K501'),
    (502, 1, 2, 501, 301, 501, 'K502'), (502, 3, 4, 501, 301, 501, 'K502'),
    (503, 2, 6, 502, 301, 502, 'G501'),
    (504, 3, 5, 503, 301, 504, 'K501'), (504, 3, 5, 503, 301, 504, 'G501'),
    (505, 1, 5, 504, 302, 503, 'K501'), (505, 4, 4, 504, 302, 503, 'K501');

CREATE TEMPORARY TABLE vesmar_tvarkarasciai (SemestrasID INT, TvarkID INT, Prideti INT);
INSERT INTO vesmar_tvarkarasciai
SELECT SemestrasID, MIN(ID), IF(SemestrasID = 4, 10, 0)
FROM am_sem_tvark WHERE SemestrasID IN (3, 4) AND ArAktyvus = 1 GROUP BY SemestrasID;

-- Cells: one per timetable, cycle day (both weeks), slot and subject object.
INSERT IGNORE INTO am_sem_tvark_det (TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)
SELECT tv.TvarkID, w.Diena + 1 + s.Savaite, l.ID, w.Objektas + tv.Prideti
FROM vesmar_tvarka w
CROSS JOIN vesmar_tvarkarasciai tv
CROSS JOIN (SELECT 0 AS Savaite UNION ALL SELECT 7) AS s
JOIN am_sem_pamokulaikas l ON l.SemestrasID = tv.SemestrasID AND l.EilesNr = w.Eile
ORDER BY tv.TvarkID, w.Raktas, w.Diena, s.Savaite;

UPDATE am_sem_tvark_det d JOIN vesmar_tvarkarasciai tv ON tv.TvarkID = d.TvarkID
SET d.Pradzia = '11:55:00', d.Pabaiga = '12:35:00'
WHERE d.TvarkObjID = 503 + tv.Prideti;

-- Entries of the registers' teachers.
INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, KlasesID, GrupesID)
SELECT d.ID, w.MokytojoID, w.Kambarys,
       CONCAT(LEFT(w.KlasesGrupesID, 1), SUBSTRING(w.KlasesGrupesID, 2) + tv.Prideti),
       IF(LEFT(w.KlasesGrupesID, 1) = 'K', SUBSTRING(w.KlasesGrupesID, 2) + tv.Prideti, NULL),
       IF(LEFT(w.KlasesGrupesID, 1) = 'G', SUBSTRING(w.KlasesGrupesID, 2) + tv.Prideti, NULL)
FROM vesmar_tvarka w
CROSS JOIN vesmar_tvarkarasciai tv
JOIN am_sem_pamokulaikas l ON l.SemestrasID = tv.SemestrasID AND l.EilesNr = w.Eile
JOIN am_sem_tvark_det d ON d.TvarkID = tv.TvarkID AND d.PamokosNr = l.ID AND d.TvarkObjID = w.Objektas + tv.Prideti
                       AND d.SavaitesDiena IN (w.Diena + 1, w.Diena + 8)
ORDER BY d.ID, w.KlasesGrupesID;

-- Mockus in 9a's mathematics cells, for the second half of the lesson.
INSERT INTO am_sem_tvark_det_klasmokt (TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, KlasesID, Pradzia, Pabaiga)
SELECT d.ID, 302, 0, CONCAT('K', 501 + tv.Prideti), 501 + tv.Prideti, l.Pradzia + INTERVAL 20 MINUTE, l.Pabaiga
FROM am_sem_tvark_det d
JOIN vesmar_tvarkarasciai tv ON tv.TvarkID = d.TvarkID
JOIN am_sem_pamokulaikas l ON l.ID = d.PamokosNr
JOIN am_sem_tvark_det_klasmokt k ON k.TvarkDetID = d.ID AND k.MokytojoID = 301
                                 AND k.KlasesGrupesID = CONCAT('K', 501 + tv.Prideti)
WHERE d.TvarkObjID = 501 + tv.Prideti
ORDER BY d.ID;

DROP TEMPORARY TABLE vesmar_tvarka, vesmar_tvarkarasciai;
