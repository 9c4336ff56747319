-- The week of the lesson calendar, the timetable editor and the substitution wizard for
-- demo_vesmar.sql's teachers, loaded after demo_vesmar_tvarkarastis.sql: more permanent and dated
-- entries of the active timetables, substitutions, the lessons held this week in every form the
-- calendar draws, pupils' holidays, teachers' planned absences, three more timetables, a teacher
-- with group privileges only and a second module group. Nothing of the earlier files is changed.
-- Dates are computed from the server's CURDATE(); "this week" is the week of the day the demo was
-- loaded (Monday to Sunday), "S" the semester of the current year that holds that day and "O" the
-- other semester of the year. Rows whose day falls outside both semesters of the year are left out.
--
-- Logins (mokytojai.Trumpinys / password):
--   grigas / mokytojas   Tadas Grigas, class-teacher rights over the second module group only (no
--                        class of his own); substitutes a 9b mathematics lesson of Vaičiulienė
--                        every Monday
--
-- Fixed IDs (semester 4's rows are semester 3's + 50 for cells and entries, + 10 for the rest):
--   teacher 801; rooms 801 'Aktų salė', 802 '302 kab.'; group 801 / 811 'matematikos modulis 2'
--   (grade 9, students 419..424; Grigas holds privileges over it); subject object 801 / 811
--   (grade 9 Matematika, level 0, lesson type 2 Konsultacija: no register has it);
--   entries of the active timetable 'Pagrindinis tvarkaraštis' of both semesters, 7-day form (the
--   entry of week A at n, its twin of week B at n + 1; cells likewise):
--     801/802  Vaičiulienė, Konsultacija 9a, Monday slot 8, own times 14:35-15:05 (cells 801/802)
--     803/804  Vaičiulienė, Matematika 9a, Tuesday slot 1, locked (cells 803/804)
--     805/806  Vaičiulienė, Matematika 9b, Monday slot 6, room 802 (cells 805/806)
--     807/808  Grigas, the same cell, permanently substituting 805/806
--     809/810  Vaičiulienė, the module group (level A1), Thursday slot 7 (cells 807/808)
--   only in S (+ 50 in semester 4):
--     811/812  Mockus, the same cell as 809/810, dated Thursday of this week, substituting 809/810
--     813/814  Vaičiulienė, Matematika 9b, Wednesday slot 7, dated Tuesday to Thursday of this week
--              (cells 809/810)
--   timetables of O (inactive): 801 '14 dienų tvarkaraštis' (weeks 3 to 6 of the semester, counted
--   from the week of its first day; weeks A and B differ: cells and entries 821..827, + 50 in
--   semester 4), 802 'Ankstesnis tvarkaraštis' (locked; weeks 7 and 8; cells and entries
--   828/829), 803 'Egzaminų tvarkaraštis' (the last week of O and the week after it, so partly
--   outside O; cells and entries 830/831);
--   lessons this week (in the semester of their day): 801 Monday, the consultation of 9a at 14:35-
--   15:20 beside its entry 801/802 (off its entry); 802 Tuesday, Matematika 9a on the locked entry
--   803/804 with Mockus as additional teacher 08:20-08:45; 803 Thursday, the module group's lesson
--   given by Mockus in place of Vaičiulienė (PavaduotasID 301) on entry 809/810; 804 Wednesday
--   slot 8, the module group and the second module group at once (one lesson, two groups, no
--   entry). Each has a topic, homework and file names; their students are marked present;
--   pupils' holidays 801 (Friday of next week, grade 9) and 802 (Wednesday of the week after next,
--   every class); planned absences 801 (Vaičiulienė, Monday to Wednesday of next week, all
--   lessons), 802 (Vaičiulienė, Thursday of next week, Informacinės technologijos only), 803
--   (Mockus, Tuesday of next week, all lessons).

SET NAMES utf8mb3;

SET @t_today = CURDATE();
SET @t_year = YEAR(@t_today) - IF(MONTH(@t_today) < 9, 1, 0);
SET @t_start = MAKEDATE(@t_year, 1) + INTERVAL 8 MONTH;
SET @t_half = MAKEDATE(@t_year + 1, 1) + INTERVAL 1 MONTH;
SET @t_end = MAKEDATE(@t_year + 1, 1) + INTERVAL 8 MONTH - INTERVAL 1 DAY;
SET @t_monday = @t_today - INTERVAL WEEKDAY(@t_today) DAY;
-- S: the semester of today; O: the other one of the year. Each with what its rows are offset by.
SET @t_sem = IF(@t_today >= @t_half, 4, 3);
SET @t_other = 7 - @t_sem;
SET @t_o_start = IF(@t_other = 3, @t_start, @t_half);
SET @t_o_end = IF(@t_other = 3, @t_half - INTERVAL 1 DAY, @t_end);
-- Monday of the week that holds O's first day: week A of O's cycle.
SET @t_o_monday = @t_o_start - INTERVAL WEEKDAY(@t_o_start) DAY;

-- ---------------------------------------------------------------------------------------------
-- A teacher with group privileges only, rooms, the second module group, the consultation object
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange) VALUES
    (801, 'Grigas', 'Tadas', 'grigas', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW());

INSERT INTO patalpos (ID, Pavadinimas) VALUES (801, 'Aktų salė'), (802, '302 kab.');

INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas) VALUES
    (801, 3, 9, 'matematikos modulis 2'), (811, 4, 9, 'matematikos modulis 2');
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr)
SELECT g.ID, m.ID, m.ID - 418
FROM mokiniai_grupes g JOIN mokiniai m ON m.ID BETWEEN 419 AND 424
WHERE g.ID IN (801, 811)
ORDER BY g.ID, m.ID;
INSERT INTO mokiniai_grupes_mokytojai (GrupesID, MokytojoID) VALUES (801, 301), (811, 301);
INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID) VALUES (801, 1, 1), (811, 1, 1);

INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, GrupesID, KlGrID) VALUES (801, 801, 'G801'), (801, 811, 'G811');

INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, ValanduSkc) VALUES
    (801, 3, 9, 1, 0, 2, 18), (811, 4, 9, 1, 0, 2, 18);

-- ---------------------------------------------------------------------------------------------
-- Entries of the active timetables (7-day form: every cell and entry at day d and d + 7)
-- ---------------------------------------------------------------------------------------------

-- Numbering of semester 3 (+ 10 for objects, classes and groups in semester 4). Langelis n gives
-- the cells 800 + 2n - 1 (week A) and 800 + 2n (week B); Irasas n the entries likewise.
-- Diena 0 = Monday; Pavaduoja: the Irasas substituted; TikS: only in the semester of today.
CREATE TEMPORARY TABLE savaite_irasai (
    Irasas INT, Langelis INT, Diena INT, Eile INT, Objektas INT, MokytojoID INT, Kambarys INT, KlGr VARCHAR(20),
    Pradzia TIME, Pabaiga TIME, Uzrakintas INT, Pavaduoja INT, Nuo DATE, Iki DATE, TikS INT);
INSERT INTO savaite_irasai VALUES
    (1, 1, 0, 8, 801, 301, 501, 'K501', '14:35:00', '15:05:00', 0, NULL, NULL, NULL, 0),
    (2, 2, 1, 1, 501, 301, 501, 'K501', NULL, NULL, 1, NULL, NULL, NULL, 0),
    (3, 3, 0, 6, 501, 301, 802, 'K502', NULL, NULL, 0, NULL, NULL, NULL, 0),
    (4, 3, 0, 6, 501, 801, 802, 'K502', NULL, NULL, 0, 3, NULL, NULL, 0),
    (5, 4, 3, 7, 502, 301, 502, 'G501', NULL, NULL, 0, NULL, NULL, NULL, 0),
    (6, 4, 3, 7, 502, 302, 502, 'G501', NULL, NULL, 0, 5, @t_monday + INTERVAL 3 DAY, @t_monday + INTERVAL 3 DAY, 1),
    (7, 5, 2, 7, 501, 301, 501, 'K502', NULL, NULL, 0, NULL, @t_monday + INTERVAL 1 DAY, @t_monday + INTERVAL 3 DAY, 1);

CREATE TEMPORARY TABLE savaite_tvarkarasciai (SemestrasID INT, TvarkID INT, Prideti INT, Langeliams INT);
INSERT INTO savaite_tvarkarasciai
SELECT SemestrasID, MIN(ID), IF(SemestrasID = 4, 10, 0), IF(SemestrasID = 4, 50, 0)
FROM am_sem_tvark WHERE SemestrasID IN (3, 4) AND ArAktyvus = 1 GROUP BY SemestrasID;

INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)
SELECT DISTINCT 800 + tv.Langeliams + 2 * w.Langelis - 1 + s.B, tv.TvarkID, w.Diena + 1 + 7 * s.B, l.ID,
       w.Objektas + tv.Prideti
FROM savaite_irasai w
CROSS JOIN savaite_tvarkarasciai tv
CROSS JOIN (SELECT 0 AS B UNION ALL SELECT 1) AS s
JOIN am_sem_pamokulaikas l ON l.SemestrasID = tv.SemestrasID AND l.EilesNr = w.Eile
WHERE w.TikS = 0 OR tv.SemestrasID = @t_sem
ORDER BY 1;

INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, KlasesID, GrupesID,
                                       GaliojaNuo, GaliojaIki, Pradzia, Pabaiga, ArUzrakintas, PavaduojaKlasmoktID)
SELECT 800 + tv.Langeliams + 2 * w.Irasas - 1 + s.B, 800 + tv.Langeliams + 2 * w.Langelis - 1 + s.B, w.MokytojoID,
       w.Kambarys, CONCAT(LEFT(w.KlGr, 1), SUBSTRING(w.KlGr, 2) + tv.Prideti),
       IF(LEFT(w.KlGr, 1) = 'K', SUBSTRING(w.KlGr, 2) + tv.Prideti, NULL),
       IF(LEFT(w.KlGr, 1) = 'G', SUBSTRING(w.KlGr, 2) + tv.Prideti, NULL),
       IFNULL(w.Nuo, '0001-01-01'), IFNULL(w.Iki, '0001-01-01'), w.Pradzia, w.Pabaiga, w.Uzrakintas,
       IF(w.Pavaduoja IS NULL, NULL, 800 + tv.Langeliams + 2 * w.Pavaduoja - 1 + s.B)
FROM savaite_irasai w
CROSS JOIN savaite_tvarkarasciai tv
CROSS JOIN (SELECT 0 AS B UNION ALL SELECT 1) AS s
WHERE w.TikS = 0 OR tv.SemestrasID = @t_sem
ORDER BY 1;

-- ---------------------------------------------------------------------------------------------
-- Three timetables of the other semester: 14 days, locked, partly outside the semester
-- ---------------------------------------------------------------------------------------------

INSERT INTO am_sem_tvark (ID, SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus) VALUES
    (801, @t_other, @t_o_monday + INTERVAL 14 DAY, @t_o_monday + INTERVAL 41 DAY, '14 dienų tvarkaraštis', 0, 0),
    (802, @t_other, @t_o_monday + INTERVAL 42 DAY, @t_o_monday + INTERVAL 55 DAY, 'Ankstesnis tvarkaraštis', 1, 0),
    (803, @t_other, @t_o_end - INTERVAL WEEKDAY(@t_o_end) DAY, @t_o_end - INTERVAL WEEKDAY(@t_o_end) DAY + INTERVAL 13 DAY,
     'Egzaminų tvarkaraštis', 0, 0);

-- Numbering of semester 3, as above; SavaitesDiena 1..14 as stored (week B differs in the
-- 14-day timetable; the other two are in 7-day form).
CREATE TEMPORARY TABLE kiti_irasai (
    Nr INT, TvarkID INT, SavaitesDiena INT, Eile INT, Objektas INT, MokytojoID INT, Kambarys INT, KlGr VARCHAR(20));
INSERT INTO kiti_irasai VALUES
    (21, 801, 1, 4, 501, 301, 501, 'K501'), (22, 801, 3, 4, 501, 301, 501, 'K501'),
    (23, 801, 5, 3, 501, 301, 501, 'K502'), (24, 801, 9, 4, 501, 301, 501, 'K501'),
    (25, 801, 11, 3, 501, 301, 501, 'K501'), (26, 801, 12, 2, 501, 301, 501, 'K502'),
    (27, 801, 10, 5, 504, 302, 503, 'K501'),
    (28, 802, 1, 7, 501, 301, 501, 'K501'), (29, 802, 8, 7, 501, 301, 501, 'K501'),
    (30, 803, 2, 3, 501, 301, 501, 'K502'), (31, 803, 9, 3, 501, 301, 501, 'K502');

SET @t_o_prideti = IF(@t_other = 4, 10, 0);
SET @t_o_langeliams = IF(@t_other = 4, 50, 0);

INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)
SELECT 800 + @t_o_langeliams + k.Nr, k.TvarkID, k.SavaitesDiena, l.ID, k.Objektas + @t_o_prideti
FROM kiti_irasai k JOIN am_sem_pamokulaikas l ON l.SemestrasID = @t_other AND l.EilesNr = k.Eile
ORDER BY k.Nr;

INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, KlasesID)
SELECT 800 + @t_o_langeliams + k.Nr, 800 + @t_o_langeliams + k.Nr, k.MokytojoID, k.Kambarys,
       CONCAT('K', SUBSTRING(k.KlGr, 2) + @t_o_prideti), SUBSTRING(k.KlGr, 2) + @t_o_prideti
FROM kiti_irasai k
ORDER BY k.Nr;

-- ---------------------------------------------------------------------------------------------
-- Lessons held this week
-- ---------------------------------------------------------------------------------------------

-- Diena 0 = Monday; Sarasas in semester 3's numbering; Nuo/Iki NULL = the slot's times.
CREATE TEMPORARY TABLE savaite_pamokos (
    ID INT, Diena INT, Eile INT, Nuo TIME, Iki TIME, MokytojoID INT, PavaduotasID INT, DisciplinaID INT, LygisID INT,
    TipoID INT, Sarasas VARCHAR(40), Tema VARCHAR(200), Uzduotis VARCHAR(200), TemosFailas VARCHAR(100),
    UzduotiesFailas VARCHAR(100), Data DATE, SemestrasID INT, Prideti INT);
INSERT INTO savaite_pamokos (ID, Diena, Eile, Nuo, Iki, MokytojoID, PavaduotasID, DisciplinaID, LygisID, TipoID,
                             Sarasas, Tema, Uzduotis, TemosFailas, UzduotiesFailas) VALUES
    (801, 0, 8, NULL, NULL, 301, NULL, 1, 0, 2, 'K501', 'Pasiruošimas kontroliniam darbui', 'Pakartoti formules',
     'formules.pdf', 'kartojimo uzdaviniai.docx'),
    (802, 1, 1, NULL, NULL, 301, NULL, 1, 0, 1, 'K501', 'Nelygybės: x < 5 ir x > -2', 'Vadovėlis, 51 psl.',
     'nelygybes.pptx', ''),
    (803, 3, 7, NULL, NULL, 302, 301, 1, 1, 1, 'G501', 'Savarankiškas darbas: kvadratinės lygtys',
     'Baigti savarankišką darbą', '', 'savarankiskas_darbas.pdf'),
    (804, 2, 8, NULL, NULL, 301, NULL, 1, 1, 1, 'G501,G801', 'Abiejų modulio grupių bendra pamoka',
     'Parengti projekto planą', 'projektas.pdf', 'projekto_planas.docx');
UPDATE savaite_pamokos SET Data = @t_monday + INTERVAL Diena DAY;
UPDATE savaite_pamokos SET SemestrasID = IF(Data >= @t_half, 4, 3), Prideti = IF(Data >= @t_half, 10, 0);
DELETE FROM savaite_pamokos WHERE Data NOT BETWEEN @t_start AND @t_end;

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, PavaduotasID, TikslineKlase,
                        DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT p.ID, p.SemestrasID, p.Data, l.ID, IFNULL(p.Nuo, l.Pradzia), IFNULL(p.Iki, l.Pabaiga), p.MokytojoID,
       p.PavaduotasID, 9, p.DisciplinaID, p.LygisID, p.TipoID
FROM savaite_pamokos p
JOIN am_sem_pamokulaikas l ON l.SemestrasID = p.SemestrasID AND l.EilesNr = p.Eile
ORDER BY p.ID;

INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, 1, k.ID, k.Klase, k.Pavadinimas
FROM savaite_pamokos p JOIN am_sem_klases k ON k.SemestrasID = p.SemestrasID
                                           AND FIND_IN_SET(CONCAT('K', k.ID - p.Prideti), p.Sarasas) > 0
ORDER BY p.ID, k.ID;
INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, 0, g.ID, g.TikslineKlase, g.Pavadinimas
FROM savaite_pamokos p JOIN mokiniai_grupes g ON g.SemestrasID = p.SemestrasID
                                             AND FIND_IN_SET(CONCAT('G', g.ID - p.Prideti), p.Sarasas) > 0
ORDER BY p.ID, g.ID;

-- Students of each class and group, present; a member of two of them comes with the first.
INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
SELECT kg.PamokosID, m.MokinioID, kg.ID, 1
FROM pam_faktas_klasesgrupes kg
JOIN savaite_pamokos p ON p.ID = kg.PamokosID
JOIN (SELECT KlasesID AS RecID, 1 AS Klase, MokinioID FROM am_sem_klases_mokiniai
      UNION ALL
      SELECT GrupesID, 0, MokinioID FROM mokiniai_grupes_sar) AS m
    ON m.RecID = kg.RecID AND m.Klase = kg.Klase
ORDER BY kg.PamokosID, kg.Klase DESC, kg.ID, m.MokinioID;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 2 WHERE PamokosID = 802 AND MokinioID = 407;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 3 WHERE PamokosID = 803 AND MokinioID = 414;

-- Mockus teaches the second part of Tuesday's lesson with Vaičiulienė.
INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID, Pradzia, Pabaiga)
SELECT ID, 302, '08:20:00', '08:45:00' FROM savaite_pamokos WHERE ID = 802;

-- Topics and homework with the names of their files (objects of the lesson-data folder, which the
-- demo does not hold: the calendar and the card only show the names).
INSERT INTO pam_faktas_temos (PamokosID, Tema) SELECT ID, Tema FROM savaite_pamokos ORDER BY ID;
INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas)
SELECT t.ID, p.Uzduotis FROM pam_faktas_temos t JOIN savaite_pamokos p ON p.ID = t.PamokosID ORDER BY t.ID;
INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas)
SELECT t.ID, p.TemosFailas, CONCAT(p.ID, '_', t.ID, '_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_', p.TemosFailas)
FROM pam_faktas_temos t JOIN savaite_pamokos p ON p.ID = t.PamokosID
WHERE p.TemosFailas <> '' ORDER BY t.ID;
INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas)
SELECT u.ID, p.UzduotiesFailas,
       CONCAT(p.ID, '_', t.ID, '_', u.ID, '_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_', p.UzduotiesFailas)
FROM pam_faktas_temos t JOIN pam_faktas_temos_uzd u ON u.TemosID = t.ID JOIN savaite_pamokos p ON p.ID = t.PamokosID
WHERE p.UzduotiesFailas <> '' ORDER BY u.ID;

-- ---------------------------------------------------------------------------------------------
-- Pupils' holidays and teachers' planned absences
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokiniu_sventines_dienos (ID, SemestrasID, Diena, TikslineKlase, Pavadinimas)
SELECT x.ID, IF(x.Diena >= @t_half, 4, 3), x.Diena, x.Klase, x.Pavadinimas
FROM (SELECT 801 AS ID, @t_monday + INTERVAL 11 DAY AS Diena, 9 AS Klase, 'Devintokų profesinio orientavimo diena' AS Pavadinimas
      UNION ALL SELECT 802, @t_monday + INTERVAL 16 DAY, 0, 'Mokytojų metodinė diena') AS x
WHERE x.Diena BETWEEN @t_start AND @t_end;

INSERT INTO mokytojai_numatyti_nedalyvavimai (ID, MokytojoID, DataNuo, DataIki, DisciplinosID, Pastaba) VALUES
    (801, 301, @t_monday + INTERVAL 7 DAY, @t_monday + INTERVAL 9 DAY, 0, 'Kvalifikacijos tobulinimo kursai'),
    (802, 301, @t_monday + INTERVAL 10 DAY, @t_monday + INTERVAL 10 DAY, 6, 'Informatikos olimpiados vertinimas'),
    (803, 302, @t_monday + INTERVAL 8 DAY, @t_monday + INTERVAL 8 DAY, 0, 'Rajono sporto varžybos');

DROP TEMPORARY TABLE savaite_irasai, savaite_tvarkarasciai, kiti_irasai, savaite_pamokos;
