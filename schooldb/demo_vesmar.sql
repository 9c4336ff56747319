-- The demo school's part for the lesson card and the class register, loaded after every other
-- demo file but demo_vesmar_tvarkarastis.sql and demo_zinutes.sql: a class teacher of grade 9 with
-- registers of every kind and five weeks of their lessons, a second teacher and an administrator.
-- Nothing of the earlier demo files is changed and none of their teachers, classes or students
-- takes part; shared look-up rows (grading systems, grade types, attendance types) are extended.
-- Dates are computed from the server's CURDATE().
--
-- Logins (mokytojai.Trumpinys / password):
--   vaiciuliene / mokytoja   Irena Vaičiulienė, Matematika in 9a and 9b, the grade-9 mathematics
--                            module group and Informacinės technologijos; class teacher of 9a
--   mockus      / mokytojas  Paulius Mockus, Fizinis ugdymas in 9a; class teacher of 9b, may write
--                            the administration note of 9a's lessons; an additional teacher
--   kairys      / mokytojas  Saulius Kairys, administrator
--
-- Fixed IDs (semester 4's rows are semester 3's + 10):
--   teachers 301..303; students 401..412 in 9a, 413..424 in 9b, 425 in no class (added singly to
--   9a's mathematics lessons); student 412 left (document 401), student 425 has no register number;
--   classes 9a 501 / 511 and 9b 502 / 512, the module group 501 / 511 (students 401..406 and
--   413..418; a modular discipline, so the card offers to merge modular disciplines);
--   registers 501 / 511 Matematika 9a, 502 / 512 Matematika 9b (own name), 503 / 513 the module
--   group (level A1), 504 / 514 Informacinės technologijos for 'K501,G501' / 'K511,G511', 505 /
--   515 Mockus's Fizinis ugdymas 9a;
--   lessons: 25 school days up to today (the first 25 of the year while fewer have passed) and a
--   week of the other semester of the year; IDs from the newest lesson back: 501.. Matematika 9a,
--   551.. Matematika 9b, 601.. module group, 651.. Informacinės technologijos, 701.. Fizinis
--   ugdymas (the week of the other semester follows each range's lessons of the five weeks);
--   lesson 501 holds the files, links, upload permissions and a student's upload; 502 has Mockus
--   as additional teacher with own times, 503 Kairys with the lesson's times;
--   subject objects 501..504 / 511..514; rooms 501..504; grade type 40 weighted 20 % for grade 9
--   Matematika; attendance types 6 (short code 'nt') and 7 (short code 'x'); justifications 1..3;
--   grading intervals of system 1; tests 501..504 and the banned day 501.

SET NAMES utf8mb3;

SET @v_today = CURDATE();
SET @v_year = YEAR(@v_today) - IF(MONTH(@v_today) < 9, 1, 0);
SET @v_start = MAKEDATE(@v_year, 1) + INTERVAL 8 MONTH;
SET @v_half = MAKEDATE(@v_year + 1, 1) + INTERVAL 1 MONTH;
SET @v_end = MAKEDATE(@v_year + 1, 1) + INTERVAL 8 MONTH - INTERVAL 1 DAY;
SET @v_monday = @v_today - INTERVAL WEEKDAY(@v_today) DAY;
-- The semester of today (3 or 4) and what its rows are offset by.
SET @v_sem = IF(@v_today >= @v_half, 4, 3);
SET @v_add = IF(@v_sem = 4, 10, 0);

-- ---------------------------------------------------------------------------------------------
-- School settings and shared look-up rows
-- ---------------------------------------------------------------------------------------------

-- File-store folders: object names are appended to them without a separator.
UPDATE params SET FTPAdresasPamDuom = 'pamoku_duomenys/', FTPAdresasMokinioIkelimai = 'mokiniu_ikelimai/'
WHERE ID = 1;

-- The main grading systems: ten points among the numeric ones, pass/fail among the lists.
UPDATE vertinimo_sistemos SET Pagrindine = 1 WHERE ID IN (1, 2);

-- Named levels of the ten-point system, without overlaps.
INSERT INTO vertinimo_sistemos_intv (VertSistID, SIntervalas, InterNuo, InterIki) VALUES
    (1, 'nepatenkinamas', 1, 3.99), (1, 'slenkstinis', 4, 4.99), (1, 'patenkinamas', 5, 6.99),
    (1, 'pagrindinis', 7, 8.99), (1, 'aukštesnysis', 9, 10);

-- Lesson types keep their colours in the grade book (with and without the alpha byte).
UPDATE disciplinos_tipai SET Spalva = 4278190080 WHERE ID = 1;
UPDATE disciplinos_tipai SET Spalva = 32768 WHERE ID = 2;
UPDATE disciplinos_tipai SET Spalva = 4286578816 WHERE ID = 3;

INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) VALUES
    (6, 'Nuotolinis mokymasis', 'nt', 'D', 0, 6),
    (7, 'Išvykoje', 'x', 'N', 0, 7);

-- Justifications: 'PT' = justified; colours with the alpha byte on top and without.
INSERT INTO pateisinimai (ID, Pavadinimas, Tipas, Spalva) VALUES
    (1, 'Pateisinta dėl ligos', 'PT', 4281240407),
    (2, 'Pateisinta tėvų prašymu', 'PT', 16753920),
    (3, 'Nepateisinta', 'NP', 4292613180);

-- A weighted grade type of grade 9 mathematics (20 %), and the usual types for grade 9.
INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas, Svertinis) VALUES (40, 'Kontrolinių darbų įvertinimas', 'S', 1);
INSERT INTO pazymiai_tipai_klases_disc (PazymiaiTipaiID, TikslineKlase, DisciplinosID) VALUES
    (1, 9, 1), (2, 9, 1), (40, 9, 1), (1, 9, 5), (2, 9, 5), (1, 9, 6), (2, 9, 6);
INSERT INTO pazymiai_tipai_kl_disc_svertai (PtKlDiscID, Koef)
SELECT ID, 20 FROM pazymiai_tipai_klases_disc WHERE PazymiaiTipaiID = 40 AND TikslineKlase = 9 AND DisciplinosID = 1;

INSERT INTO patalpos (ID, Pavadinimas) VALUES
    (501, '201 kab.'), (502, '105 kab.'), (503, 'Sporto salė'), (504, 'Informatikos kab.');

-- ---------------------------------------------------------------------------------------------
-- Teachers and students
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange) VALUES
    (301, 'Vaičiulienė', 'Irena', 'vaiciuliene', 1, 0, HASH_OF_PASS('mokytoja', 2), NOW()),
    (302, 'Mockus', 'Paulius', 'mockus', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW()),
    (303, 'Kairys', 'Saulius', 'kairys', 1, 1, HASH_OF_PASS('mokytojas', 2), NOW());

INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas, GimimoData) VALUES
    (401, 'Ališauskas', 'Aistis', 'M0401', MAKEDATE(@v_year - 15, 1) + INTERVAL 40 DAY),
    (402, 'Bagdonaitė', 'Eglė', 'M0402', MAKEDATE(@v_year - 15, 1) + INTERVAL 75 DAY),
    (403, 'Čiurlys', 'Mantas', 'M0403', MAKEDATE(@v_year - 15, 1) + INTERVAL 101 DAY),
    (404, 'Dirgėlaitė', 'Ieva', 'M0404', MAKEDATE(@v_year - 15, 1) + INTERVAL 133 DAY),
    (405, 'Gaidys', 'Paulius', 'M0405', MAKEDATE(@v_year - 15, 1) + INTERVAL 160 DAY),
    (406, 'Jurkšaitė', 'Rugilė', 'M0406', MAKEDATE(@v_year - 15, 1) + INTERVAL 190 DAY),
    (407, 'Kasparavičius', 'Lukas', 'M0407', MAKEDATE(@v_year - 15, 1) + INTERVAL 212 DAY),
    (408, 'Liutkutė', 'Gabija', 'M0408', MAKEDATE(@v_year - 15, 1) + INTERVAL 240 DAY),
    (409, 'Matulevičius', 'Domas', 'M0409', MAKEDATE(@v_year - 15, 1) + INTERVAL 271 DAY),
    (410, 'Navickaitė', 'Ugnė', 'M0410', MAKEDATE(@v_year - 15, 1) + INTERVAL 300 DAY),
    (411, 'Šlekys', 'Ąžuolas', 'M0411', MAKEDATE(@v_year - 15, 1) + INTERVAL 330 DAY),
    (412, 'Žvirblytė', 'Kornelija', 'M0412', MAKEDATE(@v_year - 16, 1) + INTERVAL 350 DAY),
    (413, 'Andriuškevičius', 'Karolis', 'M0413', MAKEDATE(@v_year - 15, 1) + INTERVAL 20 DAY),
    (414, 'Bernotaitė', 'Emilija', 'M0414', MAKEDATE(@v_year - 15, 1) + INTERVAL 55 DAY),
    (415, 'Danilevičius', 'Justas', 'M0415', MAKEDATE(@v_year - 15, 1) + INTERVAL 88 DAY),
    (416, 'Grigonytė', 'Saulė', 'M0416', MAKEDATE(@v_year - 15, 1) + INTERVAL 120 DAY),
    (417, 'Jonušas', 'Matas', 'M0417', MAKEDATE(@v_year - 15, 1) + INTERVAL 150 DAY),
    (418, 'Kriaučiūnaitė', 'Austėja', 'M0418', MAKEDATE(@v_year - 15, 1) + INTERVAL 180 DAY),
    (419, 'Lukoševičius', 'Nojus', 'M0419', MAKEDATE(@v_year - 15, 1) + INTERVAL 205 DAY),
    (420, 'Mažeikaitė', 'Viltė', 'M0420', MAKEDATE(@v_year - 15, 1) + INTERVAL 233 DAY),
    (421, 'Paulauskas', 'Jokūbas', 'M0421', MAKEDATE(@v_year - 15, 1) + INTERVAL 260 DAY),
    (422, 'Sabaliauskaitė', 'Smiltė', 'M0422', MAKEDATE(@v_year - 15, 1) + INTERVAL 288 DAY),
    (423, 'Tamošiūnas', 'Kajus', 'M0423', MAKEDATE(@v_year - 15, 1) + INTERVAL 315 DAY),
    (424, 'Valančiūtė', 'Liepa', 'M0424', MAKEDATE(@v_year - 15, 1) + INTERVAL 345 DAY),
    (425, 'Naujokas', 'Titas', 'M0425', NULL);

-- Kornelija Žvirblytė left the school ten days ago.
INSERT INTO mokiniai_dokumentai (ID, MokinioID, AtvykimoIsvykimoData, Pastaba)
VALUES (401, 412, GREATEST(@v_today - INTERVAL 10 DAY, @v_start), 'Išvyko į kitą mokyklą');
UPDATE mokiniai SET IsvykimoDokID = 401 WHERE ID = 412;

UPDATE mokiniai SET TelefonoNrMob = '+37061234401', MamaTelefonoNrMob = '+37061234441' WHERE ID = 401;

-- ---------------------------------------------------------------------------------------------
-- Classes, the module group, privileges
-- ---------------------------------------------------------------------------------------------

INSERT INTO am_sem_klases (ID, SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES
    (501, 3, 9, 'a', 301), (502, 3, 9, 'b', 302), (511, 4, 9, 'a', 301), (512, 4, 9, 'b', 302);

INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr)
SELECT k.ID, m.ID, k.SemestrasID, m.ID - IF(k.Pavadinimas = 'a', 400, 412)
FROM am_sem_klases k
JOIN mokiniai m ON m.ID BETWEEN IF(k.Pavadinimas = 'a', 401, 413) AND IF(k.Pavadinimas = 'a', 412, 424)
WHERE k.ID IN (501, 502, 511, 512)
ORDER BY k.ID, m.ID;

-- The mathematics module group: part of a modular discipline, so its lessons may merge the
-- evaluations of modular disciplines.
INSERT INTO up_am_dgr_disc (ID, Pavadinimas) VALUES (501, 'Matematikos modulis'), (502, 'Taikomoji matematika');
INSERT INTO up_am_dgr_disc_intgr (DiscID1, DiscID2) VALUES (501, 502);

INSERT INTO mokiniai_grupes (ID, SemestrasID, TikslineKlase, Pavadinimas, UpDiscSrautasID) VALUES
    (501, 3, 9, 'matematikos modulis', 501), (511, 4, 9, 'matematikos modulis', 501);
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr)
SELECT g.ID, m.ID, IF(m.ID < 413, m.ID - 400, m.ID - 406)
FROM mokiniai_grupes g
JOIN mokiniai m ON m.ID BETWEEN 401 AND 406 OR m.ID BETWEEN 413 AND 418
WHERE g.ID IN (501, 511)
ORDER BY g.ID, m.ID;
INSERT INTO mokiniai_grupes_mokytojai (GrupesID, MokytojoID) VALUES (501, 301), (511, 301);
INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID) VALUES (501, 1, 1), (511, 1, 1);

-- Mockus may act for 9a's class teacher and write the administration note of its lessons.
INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, KlasesID, KlGrID, AllowCommentLesson) VALUES
    (302, 501, 'K501', 1), (302, 511, 'K511', 1);

-- ---------------------------------------------------------------------------------------------
-- Registers and the weekly pattern of their lessons
-- ---------------------------------------------------------------------------------------------

-- Raktas: the register of semester 3's numbering (+ 10 in semester 4).
CREATE TEMPORARY TABLE vesmar_dienynai (
    Raktas INT, MokytojoID INT, DisciplinaID INT, LygisID INT, Sarasas VARCHAR(40), Pavadinimas VARCHAR(100),
    Nuo INT, Kambarys INT);
INSERT INTO vesmar_dienynai VALUES
    (501, 301, 1, 0, 'K501', '', 501, 501),
    (502, 301, 1, 0, 'K502', 'Matematika 9b (sustiprinta)', 551, 501),
    (503, 301, 1, 1, 'G501', '', 601, 502),
    (504, 301, 6, 0, 'K501,G501', '', 651, 504),
    (505, 302, 5, 0, 'K501', '', 701, 503);

INSERT INTO dienynai (ID, Pavadinimas, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList,
                      UzsiemimoTipasID)
SELECT d.Raktas + s.Prideti, d.Pavadinimas, s.SemestrasID, d.MokytojoID, 9, d.DisciplinaID, d.LygisID,
       IF(s.Prideti = 0, d.Sarasas, REPLACE(REPLACE(d.Sarasas, 'K50', 'K51'), 'G501', 'G511')), 1
FROM vesmar_dienynai d
CROSS JOIN (SELECT 3 AS SemestrasID, 0 AS Prideti UNION ALL SELECT 4, 10) AS s
ORDER BY s.SemestrasID, d.Raktas;

-- Diena 0 = Monday, Eile = slot number.
CREATE TEMPORARY TABLE vesmar_savaite (Raktas INT, Diena INT, Eile INT);
INSERT INTO vesmar_savaite VALUES
    (501, 0, 2), (501, 2, 3), (501, 4, 1),
    (502, 1, 2), (502, 3, 4),
    (503, 2, 6),
    (504, 3, 5),
    (505, 1, 5), (505, 4, 4);

-- ---------------------------------------------------------------------------------------------
-- The school days of the lessons
-- ---------------------------------------------------------------------------------------------

-- Every weekday of the school year, numbered.
CREATE TEMPORARY TABLE vesmar_dienos (Diena DATE PRIMARY KEY, Nr INT, Naujausia INT DEFAULT 0);
INSERT INTO vesmar_dienos (Diena, Nr)
SELECT x.Diena, ROW_NUMBER() OVER (ORDER BY x.Diena)
FROM (SELECT @v_start + INTERVAL seq DAY AS Diena FROM seq_0_to_365) AS x
WHERE x.Diena <= @v_end AND WEEKDAY(x.Diena) < 5;
-- The 25 school days up to today, or the first 25 of the year while fewer have passed.
SET @v_last_nr = IFNULL((SELECT MAX(Nr) FROM vesmar_dienos WHERE Diena <= @v_today), 0);
SET @v_to_nr = GREATEST(@v_last_nr, 25);
DELETE FROM vesmar_dienos WHERE Nr > @v_to_nr OR Nr <= @v_to_nr - 25;
UPDATE vesmar_dienos SET Naujausia = 1;
-- A week of the other semester of the year: the first of the second semester, or the last of the
-- first; days already taken are not repeated.
INSERT IGNORE INTO vesmar_dienos (Diena, Nr, Naujausia)
SELECT x.Diena, 0, 0
FROM (SELECT IF(@v_sem = 3, @v_half, @v_half - INTERVAL 7 DAY) + INTERVAL seq DAY AS Diena FROM seq_0_to_6) AS x
WHERE WEEKDAY(x.Diena) < 5;

-- The lessons: one per weekly pattern row on each of those days. IDs count back from the newest
-- lesson of the 25 days, in each register's range; the other semester's week follows.
CREATE TEMPORARY TABLE vesmar_pamokos (
    ID INT PRIMARY KEY, Raktas INT, DienynoID INT, SemestrasID INT, Data DATE, Eile INT, MokytojoID INT,
    DisciplinaID INT, LygisID INT, Sarasas VARCHAR(40), Savaite INT);
INSERT INTO vesmar_pamokos
SELECT d.Nuo - 1 + ROW_NUMBER() OVER (PARTITION BY d.Raktas ORDER BY x.Naujausia DESC, x.Diena DESC),
       d.Raktas, d.Raktas + IF(x.Diena >= @v_half, 10, 0), IF(x.Diena >= @v_half, 4, 3), x.Diena, w.Eile,
       d.MokytojoID, d.DisciplinaID, d.LygisID,
       IF(x.Diena >= @v_half, REPLACE(REPLACE(d.Sarasas, 'K50', 'K51'), 'G501', 'G511'), d.Sarasas),
       DATEDIFF(x.Diena - INTERVAL WEEKDAY(x.Diena) DAY, @v_start - INTERVAL WEEKDAY(@v_start) DAY) DIV 7
FROM vesmar_dienos x
JOIN vesmar_savaite w ON w.Diena = WEEKDAY(x.Diena)
JOIN vesmar_dienynai d ON d.Raktas = w.Raktas;

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID,
                        LygisID, UzsiemimoTipasID)
SELECT p.ID, p.SemestrasID, p.Data, l.ID, l.Pradzia, l.Pabaiga, p.MokytojoID, 9, p.DisciplinaID, p.LygisID, 1
FROM vesmar_pamokos p
JOIN am_sem_pamokulaikas l ON l.SemestrasID = p.SemestrasID AND l.EilesNr = p.Eile
ORDER BY p.ID;

-- The classes and groups of each lesson: every item of its register's list.
INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, 1, k.ID, k.Klase, k.Pavadinimas
FROM vesmar_pamokos p JOIN am_sem_klases k ON FIND_IN_SET(CONCAT('K', k.ID), p.Sarasas) > 0
ORDER BY p.ID;
INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, 0, g.ID, g.TikslineKlase, g.Pavadinimas
FROM vesmar_pamokos p JOIN mokiniai_grupes g ON FIND_IN_SET(CONCAT('G', g.ID), p.Sarasas) > 0
ORDER BY p.ID;

-- Participants: the members of the lesson's classes and groups (a member of both comes with the
-- class), present at first.
INSERT IGNORE INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
SELECT kg.PamokosID, m.MokinioID, kg.ID, 1
FROM pam_faktas_klasesgrupes kg
JOIN vesmar_pamokos p ON p.ID = kg.PamokosID
JOIN (SELECT KlasesID AS RecID, 1 AS Klase, MokinioID FROM am_sem_klases_mokiniai
      UNION ALL
      SELECT GrupesID, 0, MokinioID FROM mokiniai_grupes_sar) AS m
    ON m.RecID = kg.RecID AND m.Klase = kg.Klase
ORDER BY kg.PamokosID, kg.Klase DESC, m.MokinioID;

-- Titas Naujokas joins 9a's mathematics lessons of the last two weeks singly (no class or group
-- link, so no register number).
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
SELECT ID, 425, NULL, 1 FROM vesmar_pamokos WHERE Raktas = 501 AND ID <= 506;

-- Attendance other than present: absences, late arrivals, distance learning, the type without a
-- name, illness; Kornelija Žvirblytė is absent since she left.
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 2 WHERE PamokosID BETWEEN 501 AND 749 AND MOD(PamokosID + MokinioID, 11) = 0;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 3 WHERE PamokosID BETWEEN 501 AND 749 AND MOD(PamokosID + MokinioID, 17) = 0;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 6 WHERE PamokosID IN (503, 553) AND MokinioID IN (407, 419);
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 7 WHERE PamokosID = 502 AND MokinioID = 408;
UPDATE pam_faktas_mokiniai mf JOIN pam_faktas f ON f.ID = mf.PamokosID
SET mf.DalyvavimoTipasID = 2
WHERE mf.MokinioID = 412 AND f.ID BETWEEN 501 AND 749 AND f.Data > (SELECT AtvykimoIsvykimoData FROM mokiniai_dokumentai WHERE ID = 401);

-- Justifications of some absences, by lesson date and slot number.
INSERT INTO pam_faktas_numat_pateisinimai (MokinioID, PamokosData, PamokosEilesNr, PateisinimoID)
SELECT mf.MokinioID, f.Data, l.EilesNr, IF(MOD(mf.MokinioID, 3) = 0, 1, IF(MOD(mf.MokinioID, 3) = 1, 2, 3))
FROM pam_faktas_mokiniai mf
JOIN pam_faktas f ON f.ID = mf.PamokosID
JOIN am_sem_pamokulaikas l ON l.ID = f.EilesNr
WHERE f.ID BETWEEN 501 AND 749 AND mf.DalyvavimoTipasID = 2 AND MOD(mf.MokinioID, 4) <> 0
ORDER BY f.ID, mf.MokinioID;

-- Daily grades: ten points in 9a's mathematics and the module group, half points in 9b's,
-- pass/fail in informatics and physical education; grades of lessons more than a week old are
-- confirmed.
UPDATE pam_faktas_mokiniai mf JOIN vesmar_pamokos p ON p.ID = mf.PamokosID
SET mf.PazymioSistemaID = 1, mf.Pazymys_ListId = 0, mf.Pazymys_Skaitinis = 4 + MOD(mf.PamokosID + mf.MokinioID, 7),
    mf.Pazymys_Value = CAST(4 + MOD(mf.PamokosID + mf.MokinioID, 7) AS CHAR),
    mf.PazymysPatv = IF(p.Data < @v_today - INTERVAL 7 DAY, 'T', 'N')
WHERE p.Raktas IN (501, 503) AND mf.DalyvavimoTipasID = 1 AND MOD(mf.PamokosID * 3 + mf.MokinioID, 4) = 0;
UPDATE pam_faktas_mokiniai mf JOIN vesmar_pamokos p ON p.ID = mf.PamokosID
SET mf.PazymioSistemaID = 30, mf.Pazymys_ListId = 0, mf.Pazymys_Skaitinis = 5 + MOD(mf.PamokosID + mf.MokinioID, 11) / 2,
    mf.Pazymys_Value = TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(CAST(5 + MOD(mf.PamokosID + mf.MokinioID, 11) / 2
                                                                             AS DECIMAL(6, 2)) AS CHAR))),
    mf.PazymysPatv = IF(p.Data < @v_today - INTERVAL 7 DAY, 'T', 'N')
WHERE p.Raktas = 502 AND mf.DalyvavimoTipasID = 1 AND MOD(mf.PamokosID * 3 + mf.MokinioID, 4) = 0;
UPDATE pam_faktas_mokiniai mf JOIN vesmar_pamokos p ON p.ID = mf.PamokosID
SET mf.PazymioSistemaID = 2, mf.Pazymys_ListId = IF(MOD(mf.MokinioID, 9) = 0, 12, 11),
    mf.Pazymys_Value = IF(MOD(mf.MokinioID, 9) = 0, 'neįsk.', 'įsk.'),
    mf.PazymysPatv = IF(p.Data < @v_today - INTERVAL 7 DAY, 'T', 'N')
WHERE p.Raktas IN (504, 505) AND mf.DalyvavimoTipasID = 1 AND MOD(mf.PamokosID + mf.MokinioID, 3) = 0;

-- Notes of the teacher on grades, and behaviour marks.
UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Savarankiškas darbas atliktas puikiai'
WHERE PamokosID = 501 AND MokinioID = 402;
UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Neatsinešė pratybų sąsiuvinio.\nPrimintas namų darbas.'
WHERE PamokosID = 502 AND MokinioID = 405;
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES
    (501, 401, 1), (501, 402, 5), (502, 405, 2), (503, 409, 6), (551, 414, 3), (701, 403, 4);

-- The lessons' notes: a personal note and an administration note.
UPDATE pam_faktas SET AsmPastaba = 'Pakartoti lygčių sprendimą' WHERE ID = 503;
UPDATE pam_faktas SET AdminPastaba = 'Pamoka stebėta (metodinė grupė)' WHERE ID = 505;

-- ---------------------------------------------------------------------------------------------
-- Topics and homework, their files and links
-- ---------------------------------------------------------------------------------------------

CREATE TEMPORARY TABLE vesmar_temos (DisciplinaID INT, Nr INT, Tema VARCHAR(200), Uzduotis VARCHAR(200));
INSERT INTO vesmar_temos VALUES
    (1, 0, 'Tiesinės lygtys', 'Vadovėlis, 42 psl. 1-6 uždaviniai'),
    (1, 1, 'Lygčių sistemos', 'Išspręsti 4 sistemas'),
    (1, 2, 'Kvadratinė funkcija', ''),
    (1, 3, 'Kvadratinės lygtys', 'Pratybų sąsiuvinis, 18 psl.'),
    (1, 4, 'Vieto teorema', 'Sugalvoti 2 lygtis su duotomis šaknimis'),
    (6, 0, 'Skaičiuoklės formulės', 'Užpildyti biudžeto lentelę'),
    (6, 1, 'Diagramos skaičiuoklėje', ''),
    (6, 2, 'Algoritmų sudarymas', 'Nubraižyti algoritmo schemą'),
    (6, 3, 'Ciklai programose', ''),
    (6, 4, 'Saugus slaptažodis', 'Parengti atmintinę'),
    (5, 0, 'Krepšinio technika', ''),
    (5, 1, 'Tinklinio kamuolio perdavimas', ''),
    (5, 2, 'Lengvoji atletika', 'Pasiruošti bėgimui'),
    (5, 3, 'Gimnastika', ''),
    (5, 4, 'Judrieji žaidimai', '');

INSERT INTO pam_faktas_temos (PamokosID, Tema)
SELECT p.ID, t.Tema
FROM vesmar_pamokos p JOIN vesmar_temos t ON t.DisciplinaID = p.DisciplinaID AND t.Nr = MOD(p.Savaite, 5)
ORDER BY p.ID;
INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas)
SELECT ft.ID, t.Uzduotis
FROM pam_faktas_temos ft
JOIN vesmar_pamokos p ON p.ID = ft.PamokosID
JOIN vesmar_temos t ON t.DisciplinaID = p.DisciplinaID AND t.Nr = MOD(p.Savaite, 5)
WHERE t.Uzduotis <> ''
ORDER BY ft.ID;
-- Lesson 501 always has homework, to carry a homework file.
INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas)
SELECT ft.ID, 'Pasikartoti taisykles' FROM pam_faktas_temos ft
WHERE ft.PamokosID = 501 AND NOT EXISTS (SELECT 1 FROM pam_faktas_temos_uzd u WHERE u.TemosID = ft.ID);

-- Files in the store's lesson-data folder: lesson ID, topic ID (and homework ID), time stamp, name.
INSERT INTO pam_faktas_temos_failai (TemosID, Pavadinimas, Failas)
SELECT ft.ID, n.Vardas, CONCAT(ft.PamokosID, '_', ft.ID, '_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_', n.Vardas)
FROM pam_faktas_temos ft
CROSS JOIN (SELECT 'skaidres.pdf' AS Vardas UNION ALL SELECT 'uzdaviniai.docx') AS n
WHERE ft.PamokosID = 501;
INSERT INTO pam_faktas_temos_uzd_failai (UzduotiesID, Pavadinimas, Failas)
SELECT u.ID, 'namu_darbas.pdf',
       CONCAT(ft.PamokosID, '_', ft.ID, '_', u.ID, '_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_namu_darbas.pdf')
FROM pam_faktas_temos ft JOIN pam_faktas_temos_uzd u ON u.TemosID = ft.ID
WHERE ft.PamokosID = 501;
INSERT INTO pam_faktas_nuorodos (PamokosID, Tipas, Pavadinimas, Nuoroda) VALUES
    (501, 'tema', 'Vaizdo pamoka', 'https://www.example.lt/matematika/lygtys'),
    (501, 'uzduotis', 'Interaktyvios užduotys', 'https://www.example.lt/uzduotys/9-klase');

-- ---------------------------------------------------------------------------------------------
-- Additional teachers, students' work files
-- ---------------------------------------------------------------------------------------------

-- Mockus teaches the second half of lesson 502 with Vaičiulienė; the administrator Kairys takes
-- part in lesson 503 for its whole time.
INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID, Pradzia, Pabaiga)
SELECT ID, 302, Pradzia + INTERVAL 20 MINUTE, Pabaiga FROM pam_faktas WHERE ID = 502;
INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID, Pradzia, Pabaiga) VALUES (503, 303, NULL, NULL);

-- Every 9a student may upload work for lesson 501 until the end of the next week; one did.
INSERT INTO pam_faktas_mokiniai_ftp_allow (PamokosID, MokinioID, Allow, FTPIkelimasNuo, FTPIkelimasIki)
SELECT mf.PamokosID, mf.MokinioID, IF(mf.MokinioID = 410, 0, 1), TIMESTAMP(f.Data, f.Pradzia),
       TIMESTAMP(f.Data + INTERVAL 9 DAY, '20:00:00')
FROM pam_faktas_mokiniai mf JOIN pam_faktas f ON f.ID = mf.PamokosID
WHERE mf.PamokosID = 501 AND mf.MokinioID BETWEEN 401 AND 412
ORDER BY mf.MokinioID;
INSERT INTO pam_faktas_mokiniai_ftp (PamokosID, MokinioID, FailoVardas, FailoFTPVardas, FTPIkelimoData)
SELECT 501, 402, 'lygtys_Bagdonaite.docx', CONCAT('501_402_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_lygtys_Bagdonaite.docx'),
       NOW();
INSERT INTO pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (PamokosID, MokinioID, FailoVardas, FailoFTPVardas,
                                                               FTPIkelimoData)
SELECT 501, 402, 'lygtys_istaisyta.docx', CONCAT('501_402_', DATE_FORMAT(NOW(), '%Y%m%d%H%i%s'), '_lygtys_istaisyta.docx'),
       NOW();

-- ---------------------------------------------------------------------------------------------
-- Planned participation, term and annual grades
-- ---------------------------------------------------------------------------------------------

-- Mantas Čiurlys is ill for two days of the latest lessons' week (all disciplines); Paulius Gaidys
-- represents the school at a mathematics olympiad (mathematics only).
SET @v_newest = (SELECT Data FROM vesmar_pamokos WHERE ID = 501);
INSERT INTO numat_dalyvavimas (DataNuo, DataIki, DalyvavimoTipasID, IsakymoNumeris, Pastaba, CreatedOnFirstLesson)
VALUES (@v_newest - INTERVAL 1 DAY, @v_newest, 4, 'Gydytojo pažyma', 'Serga (gripas)', 0);
INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (LAST_INSERT_ID(), 403);
INSERT INTO numat_dalyvavimas (DataNuo, DataIki, DalyvavimoTipasID, IsakymoNumeris, Pastaba, CreatedOnFirstLesson)
VALUES (@v_newest, @v_newest, 5, 'Įsakymas Nr. V-17', 'Matematikos olimpiada', 0);
INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (LAST_INSERT_ID(), 405);
INSERT INTO numat_dalyvavimas_disc_sar (NumatDalID, DisciplinosID) VALUES (LAST_INSERT_ID(), 1);

-- Term and annual grades of 9a in mathematics (the subject of registers 501 and 511): the
-- semester grade in both semesters, the weighted tests grade in the first, the annual grade.
INSERT INTO am_sem_klases_mokiniai_paz
    (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID,
     PazymioSistemaID, Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv, MokytojoID)
SELECT m.ID, g.SemestrasID, 9, 1, 0, 1, g.Tipas, 1, 0, 5 + MOD(m.ID + g.Tipas, 6), CAST(5 + MOD(m.ID + g.Tipas, 6) AS CHAR),
       IF(MOD(m.ID, 2) = 0, 'T', 'N'), 301
FROM mokiniai m
CROSS JOIN (SELECT 3 AS SemestrasID, 1 AS Tipas, 411 AS Iki UNION ALL SELECT 3, 40, 404
            UNION ALL SELECT 4, 1, 405 UNION ALL SELECT 4, 2, 403) AS g
WHERE m.ID BETWEEN 401 AND g.Iki
ORDER BY g.SemestrasID, g.Tipas, m.ID;

-- ---------------------------------------------------------------------------------------------
-- Thematic plan: the subject objects, the plan topics of mathematics, two weekly plans
-- ---------------------------------------------------------------------------------------------

INSERT INTO am_sem_tvarkobj (ID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, ValanduSkc) VALUES
    (501, 3, 9, 1, 0, 1, 72), (502, 3, 9, 1, 1, 1, 18), (503, 3, 9, 6, 0, 1, 18), (504, 3, 9, 5, 0, 1, 36),
    (511, 4, 9, 1, 0, 1, 76), (512, 4, 9, 1, 1, 1, 19), (513, 4, 9, 6, 0, 1, 19), (514, 4, 9, 5, 0, 1, 38);

INSERT INTO am_sem_tvarkobj_temos (TvarkObjID, EilesNr, Pavadinimas, UzduotiesPavadinimas, ValanduSkc)
SELECT o.ID, t.Nr, t.Pavadinimas, t.Uzduotis, t.Valandos
FROM am_sem_tvarkobj o
CROSS JOIN (SELECT 1 AS Nr, 'Tiesinės lygtys' AS Pavadinimas, 'Lygčių sprendimo pratimai' AS Uzduotis, 4.0 AS Valandos
            UNION ALL SELECT 2, 'Lygčių sistemos', 'Sistemų sprendimas keitimo būdu', 5.0
            UNION ALL SELECT 3, 'Kvadratinė funkcija', '', 6.5
            UNION ALL SELECT 4, 'Kvadratinės lygtys', 'Diskriminanto taikymas', 6.0
            UNION ALL SELECT 5, 'Vieto teorema', '', 2.5
            UNION ALL SELECT 6, 'Nelygybės', 'Intervalų metodas', 4.0) AS t
WHERE o.ID IN (501, 511)
ORDER BY o.ID, t.Nr;

-- Weekly plans of Vaičiulienė for 9a in today's semester: last week's (approved) and this week's.
INSERT INTO am_sem_tvarkobj_trump_pasiekimai
    (ID, TvarkObjID, SavaitesEilNr, MokymosiPasiekimai, Pastaba, SavPradzia, SavPabaiga, MokytojoID, KlasesGrupesID,
     KlasesID, GrupesID, AdminPastaba, AdminPatvirtinta, AdminPatvData)
VALUES
    (501, 501 + @v_add, 1, 'Mokiniai sprendžia tiesines lygtis.\nPaaiškina sprendimo žingsnius.', 'Daug praktinių užduočių',
     @v_monday - INTERVAL 7 DAY, @v_monday - INTERVAL 3 DAY, 301, CONCAT('K', 501 + @v_add), 501 + @v_add, NULL,
     'Patvirtinta', 1, @v_monday - INTERVAL 6 DAY),
    (502, 501 + @v_add, 1, 'Mokiniai sprendžia lygčių sistemas keitimo būdu.', '',
     @v_monday, @v_monday + INTERVAL 4 DAY, 301, CONCAT('K', 501 + @v_add), 501 + @v_add, NULL, '', 0, NULL);
INSERT INTO am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (TrumpPasiekID, TemosID)
SELECT p.TrumpPasiekID, t.ID
FROM (SELECT 501 AS TrumpPasiekID, 1 AS Nr UNION ALL SELECT 501, 2 UNION ALL SELECT 502, 2) AS p
JOIN am_sem_tvarkobj_temos t ON t.TvarkObjID = 501 + @v_add AND t.EilesNr = p.Nr
ORDER BY p.TrumpPasiekID, t.ID;

-- ---------------------------------------------------------------------------------------------
-- Tests and a day banned for them
-- ---------------------------------------------------------------------------------------------

-- Two tests of 9a on Wednesday of this week (mathematics and physical education), one of 9b on
-- Tuesday of the next week, one of the module group on Thursday of the next; Friday of the next
-- week is banned.
INSERT INTO kontrolinis_darbas (ID, IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, LygisID, ArKlase,
                                KlasesGrupesID, Komentaras)
SELECT t.ID, NOW() - INTERVAL 7 DAY, t.Diena, t.MokytojoID, t.DisciplinosID, t.LygisID, t.ArKlase,
       t.Kg + IF(t.Diena >= @v_half, 10, 0), t.Komentaras
FROM (SELECT 501 AS ID, @v_monday + INTERVAL 2 DAY AS Diena, 301 AS MokytojoID, 1 AS DisciplinosID, 0 AS LygisID,
             1 AS ArKlase, 501 AS Kg, 'Lygčių sistemos' AS Komentaras
      UNION ALL SELECT 502, @v_monday + INTERVAL 2 DAY, 302, 5, 0, 1, 501, 'Bėgimo normatyvai'
      UNION ALL SELECT 503, @v_monday + INTERVAL 8 DAY, 301, 1, 0, 1, 502, 'Kvadratinė funkcija'
      UNION ALL SELECT 504, @v_monday + INTERVAL 10 DAY, 301, 1, 1, 0, 501, '') AS t;
INSERT INTO kontrolinis_darbas_draudimas (ID, DraudimoData) VALUES (501, @v_monday + INTERVAL 11 DAY);

DROP TEMPORARY TABLE vesmar_dienynai, vesmar_savaite, vesmar_dienos, vesmar_pamokos, vesmar_temos;
