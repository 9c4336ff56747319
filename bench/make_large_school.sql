-- A large school for the benchmark, loaded after schooldb/ (schema, routines and the demo school)
-- with the mariadb command-line client: 60 teachers, 1,000 students in 40 classes of 25, and a
-- whole school year of lessons (five a day for every class, 1 September to 20 June), so that
-- what grows with the data shows in the figures. Nothing of the demo school is changed.
-- @b_classes, when set before this runs, makes fewer classes (1 to 40; the quick run uses 4).
--
-- Logins: bench01 .. bench60 / mokytojas (teachers 2001 .. 2060; none is an administrator).
-- Students 10001 .. 11000; class n (0 .. 39) holds students 10001 + 25n .. 10025 + 25n, grade
-- 5 + n DIV 5, letters f .. j, class teacher 2001 + n. Lessons have IDs from 100001 on, in date,
-- slot and class order; lessons up to today have attendance, a topic and some daily grades.
-- Everything is dated from the server's CURDATE(), as the demo school is.

SET NAMES utf8mb3;

SET @b_classes = LEAST(GREATEST(IFNULL(@b_classes, 40), 1), 40);
SET @b_today = CURDATE();
SET @b_year = YEAR(@b_today) - IF(MONTH(@b_today) < 9, 1, 0);
SET @b_start = MAKEDATE(@b_year, 1) + INTERVAL 8 MONTH;
SET @b_end = MAKEDATE(@b_year + 1, 1) + INTERVAL 5 MONTH + INTERVAL 19 DAY;
-- The semesters of the current school year, as the demo school made them.
SET @b_sem1 = (SELECT ID FROM am_sem WHERE @b_start BETWEEN DataNuo AND DataIki ORDER BY ID LIMIT 1);
SET @b_sem2 = (SELECT ID FROM am_sem WHERE @b_end BETWEEN DataNuo AND DataIki ORDER BY ID LIMIT 1);

-- ---------------------------------------------------------------------------------------------
-- People and classes
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange)
SELECT 2000 + seq, CONCAT('Mokytojas', LPAD(seq, 2, '0')), 'Testas', CONCAT('bench', LPAD(seq, 2, '0')), 1, 0,
       HASH_OF_PASS('mokytojas', 2), NOW()
FROM seq_1_to_60;

INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas)
SELECT 10000 + seq, CONCAT('Mokinys', LPAD(seq, 4, '0')), 'Testas', CONCAT('B', 10000 + seq)
FROM seq_1_to_1000
WHERE seq <= 25 * @b_classes;

CREATE TEMPORARY TABLE bench_klases (Nr INT PRIMARY KEY, Klase INT, Raide VARCHAR(5));
INSERT INTO bench_klases SELECT seq, 5 + seq DIV 5, CHAR(102 + seq MOD 5) FROM seq_0_to_39 WHERE seq < @b_classes;

INSERT INTO am_sem_klases (SemestrasID, Klase, Pavadinimas, MokytojoID)
SELECT s.ID, k.Klase, k.Raide, 2001 + k.Nr
FROM am_sem s CROSS JOIN bench_klases k
WHERE s.ID IN (@b_sem1, @b_sem2)
ORDER BY s.ID, k.Nr;

CREATE TEMPORARY TABLE bench_sem_klases (SemestrasID INT, Nr INT, KlasesID INT, Klase INT, Raide VARCHAR(5),
                                         PRIMARY KEY (SemestrasID, Nr));
INSERT INTO bench_sem_klases
SELECT kl.SemestrasID, k.Nr, kl.ID, kl.Klase, kl.Pavadinimas
FROM am_sem_klases kl JOIN bench_klases k ON k.Klase = kl.Klase AND k.Raide = kl.Pavadinimas
WHERE kl.SemestrasID IN (@b_sem1, @b_sem2);

INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr)
SELECT sk.KlasesID, 10001 + 25 * sk.Nr + m.seq, sk.SemestrasID, m.seq + 1
FROM bench_sem_klases sk CROSS JOIN seq_0_to_24 m
ORDER BY sk.SemestrasID, sk.Nr, m.seq;

-- ---------------------------------------------------------------------------------------------
-- Lessons: every weekday, slots 1 to 5, one lesson per class. The teacher of class n in slot s
-- on weekday d is 2001 + (n + 7s + 13d) MOD 60, so nobody teaches two classes at once.
-- ---------------------------------------------------------------------------------------------

CREATE TEMPORARY TABLE bench_dienos (Data DATE PRIMARY KEY, SemestrasID INT, Diena INT);
INSERT INTO bench_dienos
SELECT d, IF(d > (SELECT DataIki FROM am_sem WHERE ID = @b_sem1), @b_sem2, @b_sem1), WEEKDAY(d)
FROM (SELECT @b_start + INTERVAL seq DAY AS d FROM seq_0_to_300) AS x
WHERE WEEKDAY(d) < 5 AND d <= @b_end;

CREATE TEMPORARY TABLE bench_pamokos (ID INT PRIMARY KEY, Data DATE, SemestrasID INT, Eile INT, Nr INT,
                                      MokytojoID INT, DisciplinaID INT);
INSERT INTO bench_pamokos
SELECT 100000 + ROW_NUMBER() OVER (ORDER BY d.Data, s.seq, k.Nr), d.Data, d.SemestrasID, s.seq, k.Nr,
       2001 + (k.Nr + 7 * s.seq + 13 * d.Diena) MOD 60, 1 + (k.Nr + d.Diena + s.seq) MOD 6
FROM bench_dienos d CROSS JOIN seq_1_to_5 s CROSS JOIN bench_klases k;

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT p.ID, p.SemestrasID, p.Data, l.ID, l.Pradzia, l.Pabaiga, p.MokytojoID, k.Klase, p.DisciplinaID, 0, 1
FROM bench_pamokos p
JOIN bench_klases k ON k.Nr = p.Nr
JOIN am_sem_pamokulaikas l ON l.SemestrasID = p.SemestrasID AND l.EilesNr = p.Eile
ORDER BY p.ID;

-- One class link per lesson, with the lesson's ID as its own.
INSERT INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, p.ID, 1, sk.KlasesID, sk.Klase, sk.Raide
FROM bench_pamokos p JOIN bench_sem_klases sk ON sk.SemestrasID = p.SemestrasID AND sk.Nr = p.Nr
ORDER BY p.ID;

-- The class in every lesson; up to today with attendance (now and then absent) and, for about
-- every seventh student, a daily grade of the ten-point system.
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID, PazymioSistemaID,
                                 Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value)
SELECT x.ID, x.MokinioID, x.ID,
       IF(x.Past, IF((x.ID + x.MokinioID) MOD 23 = 0, 2, 1), NULL),
       IF(x.Graded, 1, NULL), 0, IF(x.Graded, x.Grade, NULL), IF(x.Graded, x.Grade, '')
FROM (SELECT p.ID, 10001 + 25 * p.Nr + m.seq AS MokinioID, p.Data <= @b_today AS Past,
             p.Data <= @b_today AND (p.ID + m.seq) MOD 7 = 0 AS Graded, 4 + (p.ID * (m.seq + 1)) MOD 7 AS Grade
      FROM bench_pamokos p CROSS JOIN seq_0_to_24 m) AS x
ORDER BY x.ID, x.MokinioID;

INSERT INTO pam_faktas_temos (PamokosID, Tema)
SELECT ID, CONCAT('Tema ', ID - 100000) FROM bench_pamokos WHERE Data <= @b_today ORDER BY ID;

-- The registers the lessons belong to.
INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT DISTINCT p.SemestrasID, p.MokytojoID, sk.Klase, p.DisciplinaID, 0, CONCAT('K', sk.KlasesID), 1
FROM bench_pamokos p JOIN bench_sem_klases sk ON sk.SemestrasID = p.SemestrasID AND sk.Nr = p.Nr;

DROP TEMPORARY TABLE bench_klases, bench_sem_klases, bench_dienos, bench_pamokos;

-- ---------------------------------------------------------------------------------------------
-- Two teachers for the register window's and the lesson card's actions, one with much and one
-- with little, so that the benchmark compares what each action sends at both sizes. Both teach
-- in the semester holding today (else the year's first one), in grade 13 (the generated classes
-- end at 12: a lesson of the same grade, subject and time would be offered for integration),
-- and nothing here depends on @b_classes.
--   bench61 (2061): class 13x of 35 students (11001 .. 11035); register 9801 of 200 mathematics
--     lessons (three a weekday from the semester's start: slots 1 to 3), register 9802 of 40 Lithuanian
--     lessons (slot 4, the first 40 weekdays), 38 more registers of other classes (40 in all);
--     a timetable of 30 entries a week (slots 1 to 6, Monday to Friday); 2,000 received messages;
--     ten tests of the class in the semester.
--   bench62 (2062): class 13y of 5 students (11036 .. 11040); register 9811 of 10 mathematics
--     lessons (slot 7), register 9812 of 4 Lithuanian lessons (slot 8); a timetable of 5 entries a
--     week (slot 7); 20 received messages; one test. (Other slots than bench61's: lessons of the
--     same grade, subject and time would be offered for integration when saved.)
-- Lessons up to today have attendance, a topic and some daily grades, as above.
-- ---------------------------------------------------------------------------------------------

SET @b_sem = IFNULL((SELECT ID FROM am_sem WHERE @b_today BETWEEN DataNuo AND DataIki ORDER BY ID LIMIT 1), @b_sem1);
SET @b_sem_start = (SELECT DataNuo FROM am_sem WHERE ID = @b_sem);
SET @b_sem_end = (SELECT DataIki FROM am_sem WHERE ID = @b_sem);
SET @b_tvark = (SELECT ID FROM am_sem_tvark WHERE SemestrasID = @b_sem ORDER BY ArAktyvus DESC, ID LIMIT 1);

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange) VALUES
    (2061, 'Daugelis', 'Testas', 'bench61', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW()),
    (2062, 'Mazylis', 'Testas', 'bench62', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW());

INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas)
SELECT 11000 + seq, CONCAT('Mokinys', LPAD(1000 + seq, 4, '0')), 'Testas', CONCAT('B', 11000 + seq)
FROM seq_1_to_40;

INSERT INTO am_sem_klases (SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (@b_sem, 13, 'x', 2061);
SET @b_kl_x = LAST_INSERT_ID();
INSERT INTO am_sem_klases (SemestrasID, Klase, Pavadinimas, MokytojoID) VALUES (@b_sem, 13, 'y', 2062);
SET @b_kl_y = LAST_INSERT_ID();
INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr)
SELECT IF(seq <= 35, @b_kl_x, @b_kl_y), 11000 + seq, @b_sem, IF(seq <= 35, seq, seq - 35)
FROM seq_1_to_40 ORDER BY seq;

-- The weekdays of the semester, numbered.
CREATE TEMPORARY TABLE bench_sd (Nr INT PRIMARY KEY, Data DATE, Diena INT);
INSERT INTO bench_sd
SELECT ROW_NUMBER() OVER (ORDER BY d), d, WEEKDAY(d)
FROM (SELECT @b_sem_start + INTERVAL seq DAY AS d FROM seq_0_to_300) AS x
WHERE WEEKDAY(d) < 5 AND d <= @b_sem_end;

-- (teacher, class, discipline, slot, how many weekdays from the first)
CREATE TEMPORARY TABLE bench_serijos (MokytojoID INT, KlasesID INT, DisciplinaID INT, Eile INT, Dienu INT);
INSERT INTO bench_serijos VALUES
    (2061, @b_kl_x, 1, 1, 67), (2061, @b_kl_x, 1, 2, 67), (2061, @b_kl_x, 1, 3, 66), (2061, @b_kl_x, 2, 4, 40),
    (2062, @b_kl_y, 1, 7, 10), (2062, @b_kl_y, 2, 8, 4);

CREATE TEMPORARY TABLE bench_didieji (ID INT PRIMARY KEY, Data DATE, Eile INT, MokytojoID INT, KlasesID INT,
                                      DisciplinaID INT);
INSERT INTO bench_didieji
SELECT 900000 + ROW_NUMBER() OVER (ORDER BY s.MokytojoID, d.Data, s.Eile), d.Data, s.Eile, s.MokytojoID, s.KlasesID,
       s.DisciplinaID
FROM bench_serijos s JOIN bench_sd d ON d.Nr <= s.Dienu;

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT p.ID, @b_sem, p.Data, l.ID, l.Pradzia, l.Pabaiga, p.MokytojoID, 13, p.DisciplinaID, 0, 1
FROM bench_didieji p JOIN am_sem_pamokulaikas l ON l.SemestrasID = @b_sem AND l.EilesNr = p.Eile
ORDER BY p.ID;

INSERT INTO pam_faktas_klasesgrupes (ID, PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, p.ID, 1, p.KlasesID, 13, IF(p.KlasesID = @b_kl_x, 'x', 'y') FROM bench_didieji p ORDER BY p.ID;

INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID, PazymioSistemaID,
                                 Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value)
SELECT x.ID, x.MokinioID, x.ID, IF(x.Past, IF((x.ID + x.MokinioID) MOD 23 = 0, 2, 1), NULL),
       IF(x.Graded, 1, NULL), 0, IF(x.Graded, x.Grade, NULL), IF(x.Graded, x.Grade, '')
FROM (SELECT p.ID, km.MokinioID, p.Data <= @b_today AS Past,
             p.Data <= @b_today AND (p.ID + km.MokinioID) MOD 7 = 0 AS Graded, 4 + (p.ID * km.MokinioID) MOD 7 AS Grade
      FROM bench_didieji p JOIN am_sem_klases_mokiniai km ON km.KlasesID = p.KlasesID) AS x
ORDER BY x.ID, x.MokinioID;

INSERT INTO pam_faktas_temos (PamokosID, Tema)
SELECT ID, CONCAT('Tema ', ID - 900000) FROM bench_didieji WHERE Data <= @b_today ORDER BY ID;

INSERT INTO dienynai (ID, SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList,
                      UzsiemimoTipasID) VALUES
    (9801, @b_sem, 2061, 13, 1, 0, CONCAT('K', @b_kl_x), 1), (9802, @b_sem, 2061, 13, 2, 0, CONCAT('K', @b_kl_x), 1),
    (9811, @b_sem, 2062, 13, 1, 0, CONCAT('K', @b_kl_y), 1), (9812, @b_sem, 2062, 13, 2, 0, CONCAT('K', @b_kl_y), 1);
-- bench61's other 38 registers: the other classes of the semester and the other disciplines.
INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT @b_sem, 2061, k.Klase, 3 + n.seq MOD 4, 0, CONCAT('K', k.ID), 1
FROM (SELECT ID, Klase, ROW_NUMBER() OVER (ORDER BY ID) AS Nr FROM am_sem_klases WHERE SemestrasID = @b_sem
      AND ID NOT IN (@b_kl_x, @b_kl_y)) AS k
JOIN seq_0_to_37 n ON k.Nr = 1 + n.seq DIV 4
ORDER BY n.seq
LIMIT 38;
-- With fewer classes than that (the quick run), the class of 35 takes the rest in more disciplines.
INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT @b_sem, 2061, 13, 3 + seq MOD 4, 0, CONCAT('K', @b_kl_x), 1 + (seq DIV 4) MOD 3
FROM seq_0_to_37
WHERE seq < 40 - (SELECT COUNT(*) FROM dienynai WHERE MokytojoID = 2061)
ORDER BY seq;

-- The timetable: one subject object per class and discipline, a cell and an entry per slot and
-- weekday, in the 7-day form (every cell at day d and d + 7 of the cycle).
INSERT INTO am_sem_tvarkobj (SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT @b_sem, 13, seq, 0, 1 FROM seq_1_to_3
ON DUPLICATE KEY UPDATE ID = ID;
CREATE TEMPORARY TABLE bench_langeliai (Nr INT AUTO_INCREMENT PRIMARY KEY, MokytojoID INT, KlasesID INT,
                                        DisciplinaID INT, Eile INT, Diena INT);
INSERT INTO bench_langeliai (MokytojoID, KlasesID, DisciplinaID, Eile, Diena)
SELECT 2061, @b_kl_x, CASE WHEN s.seq <= 3 THEN 1 WHEN s.seq = 4 THEN 2 ELSE 3 END, s.seq, d.seq + 7 * w.seq
FROM seq_1_to_6 s CROSS JOIN seq_1_to_5 d CROSS JOIN seq_0_to_1 w
UNION ALL
SELECT 2062, @b_kl_y, 1, 7, d.seq + 7 * w.seq FROM seq_1_to_5 d CROSS JOIN seq_0_to_1 w;
-- Entries of the same slot, day and subject share their cell.
CREATE TEMPORARY TABLE bench_det (Nr INT AUTO_INCREMENT PRIMARY KEY, DisciplinaID INT, Eile INT, Diena INT,
                                  UNIQUE KEY (DisciplinaID, Eile, Diena));
INSERT INTO bench_det (DisciplinaID, Eile, Diena)
SELECT DISTINCT DisciplinaID, Eile, Diena FROM bench_langeliai ORDER BY Diena, Eile, DisciplinaID;
SET @b_det = (SELECT IFNULL(MAX(ID), 0) FROM am_sem_tvark_det) + 10;
SET @b_klm = (SELECT IFNULL(MAX(ID), 0) FROM am_sem_tvark_det_klasmokt) + 10;
INSERT INTO am_sem_tvark_det (ID, TvarkID, SavaitesDiena, PamokosNr, TvarkObjID)
SELECT @b_det + c.Nr, @b_tvark, c.Diena, l.ID, o.ID
FROM bench_det c
JOIN am_sem_pamokulaikas l ON l.SemestrasID = @b_sem AND l.EilesNr = c.Eile
JOIN am_sem_tvarkobj o ON o.SemestrasID = @b_sem AND o.TikslineKlase = 13 AND o.DisciplinaID = c.DisciplinaID
     AND o.LygisID = 0 AND o.UzsiemimoTipasID = 1
ORDER BY c.Nr;
INSERT INTO am_sem_tvark_det_klasmokt (ID, TvarkDetID, MokytojoID, PatalposID, KlasesGrupesID, KlasesID)
SELECT @b_klm + b.Nr, @b_det + c.Nr, b.MokytojoID, 0, CONCAT('K', b.KlasesID), b.KlasesID
FROM bench_langeliai b JOIN bench_det c ON c.DisciplinaID = b.DisciplinaID AND c.Eile = b.Eile AND c.Diena = b.Diena
ORDER BY b.Nr;

-- Received messages: 2,000 for bench61 (every tenth unread), 20 for bench62, from the other one.
SET @b_msg = (SELECT IFNULL(MAX(ID), 0) FROM pranesimai) + 10;
INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID)
SELECT @b_msg + seq, NOW() - INTERVAL seq HOUR, CONCAT('Pranešimas Nr. ', seq, '. Laba diena, primename apie ',
       'rytojaus pamokas ir atsiskaitymus.'), IF(seq <= 2000, 2062, 2061)
FROM seq_1_to_2020 ORDER BY seq;
INSERT INTO pranesimai_gavejai (PranesimoID, GavejoID, GavejoTipas, ArNaujas, GavejuGrupesAsmensTipas,
                                GavejuGrupesTipas, GavejuGrupesID, GavejuGrupesPavadinimas)
SELECT @b_msg + seq, IF(seq <= 2000, 2061, 2062), 'mokytojas', seq MOD 10 = 0, 'Mokytojas', 'Asmuo', 0, ''
FROM seq_1_to_2020 ORDER BY seq;

-- Tests: ten of the class of 35 over the semester, one of the class of 5.
INSERT INTO kontrolinis_darbas (IvedimoData, KontrolinioData, MokytojoID, DisciplinosID, LygisID, ArKlase,
                                KlasesGrupesID, Komentaras)
SELECT NOW(), d.Data, 2061, 1, 0, 1, @b_kl_x, CONCAT('Kontrolinis ', d.Nr DIV 7) FROM bench_sd d
WHERE d.Nr MOD 7 = 3 AND d.Nr <= 70
UNION ALL
SELECT NOW(), d.Data, 2062, 1, 0, 1, @b_kl_y, 'Kontrolinis' FROM bench_sd d WHERE d.Nr = 3;

DROP TEMPORARY TABLE bench_sd, bench_serijos, bench_didieji, bench_langeliai, bench_det;
