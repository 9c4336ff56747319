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
