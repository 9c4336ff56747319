-- A small demo school. Every date is computed from the server's CURDATE(), so the school year,
-- its semesters and the lessons of the past two weeks are current whenever this is loaded.
--
-- Logins (mokytojai.Trumpinys / password):
--   admin        / admin      Rūta Vaitkienė, administrator (teaches Fizinis ugdymas in 5a)
--   jonaitiene   / mokytoja   Ona Jonaitienė, Matematika; class teacher of 5a
--   petraitis    / mokytojas  Algirdas Petraitis, Lietuvių kalba and Istorija; class teacher of 8a
--   kazlauskaite / mokytoja   Eglė Kazlauskaitė, Anglų kalba; class teacher of 5b
--   zemaitis     / mokytojas  Kęstutis Žemaitis, no longer active (cannot log in)
-- No password change is forced (params.PassChangeUseMokytojai = 0).
--
-- Fixed IDs that tests may rely on:
--   teachers 1..5 as above; students 1..9 in 5a, 10..17 in 5b, 18..25 in 8a;
--   school years 1 (last, both semesters locked) and 2 (current);
--   semesters 1 and 2 (last year), 3 "I pusmetis" (1 Sep - 31 Jan) and 4 "II pusmetis"
--   (1 Feb - 31 Aug) of the current year; disciplines 1 Matematika, 2 Lietuvių kalba,
--   3 Anglų kalba, 4 Istorija, 5 Fizinis ugdymas (no discipline group), 6 Informacinės
--   technologijos, 7 Braižyba (not used); levels 0 Bendrasis, 1 A1, 2 A2, 3 B1;
--   lesson types 1 Pamoka (main), 2 Konsultacija, 3 Neformalusis švietimas;
--   grading systems 1 (10 points, values 1..10) and 2 (įsk./neįsk., list values 11 and 12);
--   attendance types 1 '+', 2 'n', 3 'p', 4 'L' (ill, creates planned participation), 5 'A';
--   lessons 1..12 (see demo_pamokos below), all in the current school year.
-- Classes, groups, slots and registers get their IDs from the server; look them up by name.

SET NAMES utf8mb3;

-- ---------------------------------------------------------------------------------------------
-- Dates
-- ---------------------------------------------------------------------------------------------

SET @demo_today = CURDATE();
-- The school year starts on 1 September; before September we are in the year that began last.
SET @demo_year = YEAR(@demo_today) - IF(MONTH(@demo_today) < 9, 1, 0);
SET @demo_start = MAKEDATE(@demo_year, 1) + INTERVAL 8 MONTH;
SET @demo_half = MAKEDATE(@demo_year + 1, 1) + INTERVAL 1 MONTH;
SET @demo_end = MAKEDATE(@demo_year + 1, 1) + INTERVAL 8 MONTH - INTERVAL 1 DAY;
SET @demo_last_start = @demo_start - INTERVAL 1 YEAR;
SET @demo_last_half = @demo_half - INTERVAL 1 YEAR;
-- Monday of this week; demo lessons lie in the two weeks before it.
SET @demo_monday = @demo_today - INTERVAL WEEKDAY(@demo_today) DAY;
-- Lessons never lie before the first school day of the year (a weekday on or after 1 September),
-- so that in early September they stay in the current, unlocked semester.
SET @demo_first_day = @demo_start + INTERVAL CASE WEEKDAY(@demo_start) WHEN 5 THEN 2 WHEN 6 THEN 1 ELSE 0 END DAY;

-- ---------------------------------------------------------------------------------------------
-- School settings
-- ---------------------------------------------------------------------------------------------

UPDATE params SET
    Kl_01 = '1', Kl_02 = '2', Kl_03 = '3', Kl_04 = '4', Kl_05 = '5', Kl_06 = '6', Kl_07 = '7',
    Kl_08 = '8', Kl_09 = '9', Kl_10 = '10', Kl_11 = '11', Kl_12 = '12', Kl_13 = '13',
    Kl_13_Use = 2,
    DaysToEditLessons = 0,
    PassChangeUseMokytojai = 0,
    PassChangeAfterDays = 180
WHERE ID = 1;

-- ---------------------------------------------------------------------------------------------
-- Teachers and students
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange) VALUES
    (1, 'Vaitkienė', 'Rūta', 'admin', 1, 1, HASH_OF_PASS('admin', 2), NOW()),
    (2, 'Jonaitienė', 'Ona', 'jonaitiene', 1, 0, HASH_OF_PASS('mokytoja', 2), NOW()),
    (3, 'Petraitis', 'Algirdas', 'petraitis', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW()),
    (4, 'Kazlauskaitė', 'Eglė', 'kazlauskaite', 1, 0, HASH_OF_PASS('mokytoja', 2), NOW()),
    (5, 'Žemaitis', 'Kęstutis', 'zemaitis', 0, 0, HASH_OF_PASS('mokytojas', 2), NOW());

INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (1, 'Adomaitis', 'Jonas', 'M0001'),
    (2, 'Balčiūnaitė', 'Gabija', 'M0002'),
    (3, 'Čepulis', 'Matas', 'M0003'),
    (4, 'Dapkutė', 'Emilija', 'M0004'),
    (5, 'Grigaitė', 'Austėja', 'M0005'),
    (6, 'Jankauskas', 'Lukas', 'M0006'),
    (7, 'Kairytė', 'Ugnė', 'M0007'),
    (8, 'Mažeika', 'Dominykas', 'M0008'),
    (9, 'Šimkutė', 'Liepa', 'M0009'),
    (10, 'Bružas', 'Nojus', 'M0010'),
    (11, 'Gudaitė', 'Kamilė', 'M0011'),
    (12, 'Juškevičius', 'Jokūbas', 'M0012'),
    (13, 'Lukošiūtė', 'Smiltė', 'M0013'),
    (14, 'Navickas', 'Benas', 'M0014'),
    (15, 'Paulauskaitė', 'Urtė', 'M0015'),
    (16, 'Stankevičius', 'Kajus', 'M0016'),
    (17, 'Žukauskaitė', 'Viltė', 'M0017'),
    (18, 'Baranauskas', 'Dovydas', 'M0018'),
    (19, 'Butkutė', 'Gustė', 'M0019'),
    (20, 'Jurgaitis', 'Tomas', 'M0020'),
    (21, 'Kavaliauskaitė', 'Rugilė', 'M0021'),
    (22, 'Ramanauskas', 'Ąžuolas', 'M0022'),
    (23, 'Sakalauskaitė', 'Miglė', 'M0023'),
    (24, 'Vasiliauskas', 'Ignas', 'M0024'),
    (25, 'Žilinskaitė', 'Goda', 'M0025');

UPDATE mokiniai SET TelefonoNrMob = '+37061234501', EPastas = 'jonas.adomaitis@example.lt',
    MamaTelefonoNrMob = '+37061234511', MamaEPastas = 'adomaitiene@example.lt',
    TevasTelefonoNrMob = '+37061234521'
WHERE ID = 1;
UPDATE mokiniai SET TelefonoNrMob = '+37061234502', MamaTelefonoNrMob = '+37061234512',
    MamaTelefonoNrDarbo = '852123456', TevasEPastas = 'balciunas@example.lt'
WHERE ID = 2;
UPDATE mokiniai SET TelefonoNrNamu = '837223344', TevasTelefonoNrMob = '+37061234528',
    TevasTelefonoNrDarbo = '837200100'
WHERE ID = 18;

-- ---------------------------------------------------------------------------------------------
-- School years, semesters, slots, timetables
-- ---------------------------------------------------------------------------------------------

INSERT INTO am (ID, Pavadinimas) VALUES
    (1, CONCAT(@demo_year - 1, '-', @demo_year, ' m. m.')),
    (2, CONCAT(@demo_year, '-', @demo_year + 1, ' m. m.'));

INSERT INTO am_sem (ID, MetaiID, Pavadinimas, DataNuo, DataIki, ArUzrakintas) VALUES
    (1, 1, 'I pusmetis', @demo_last_start, @demo_last_half - INTERVAL 1 DAY, 1),
    (2, 1, 'II pusmetis', @demo_last_half, @demo_start - INTERVAL 1 DAY, 1),
    (3, 2, 'I pusmetis', @demo_start, @demo_half - INTERVAL 1 DAY, 0),
    (4, 2, 'II pusmetis', @demo_half, @demo_end, 0);

INSERT INTO am_sem_pamokulaikas (SemestrasID, EilesNr, Pradzia, Pabaiga)
SELECT s.ID, l.EilesNr, l.Pradzia, l.Pabaiga
FROM am_sem s
CROSS JOIN (
    SELECT 1 AS EilesNr, '08:00:00' AS Pradzia, '08:45:00' AS Pabaiga UNION ALL
    SELECT 2, '08:55:00', '09:40:00' UNION ALL
    SELECT 3, '09:50:00', '10:35:00' UNION ALL
    SELECT 4, '10:45:00', '11:30:00' UNION ALL
    SELECT 5, '11:50:00', '12:35:00' UNION ALL
    SELECT 6, '12:45:00', '13:30:00' UNION ALL
    SELECT 7, '13:40:00', '14:25:00' UNION ALL
    SELECT 8, '14:35:00', '15:20:00'
) AS l
ORDER BY s.ID, l.EilesNr;

INSERT INTO am_sem_tvark (SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus)
SELECT ID, DataNuo, DataIki, 'Pagrindinis tvarkaraštis', ArUzrakintas, 1 FROM am_sem WHERE MetaiID = 2 ORDER BY ID;

-- ---------------------------------------------------------------------------------------------
-- Classes and groups (the same three classes every semester; last year one grade lower)
-- ---------------------------------------------------------------------------------------------

CREATE TEMPORARY TABLE demo_klases (Raktas VARCHAR(5), Klase INT, Raide VARCHAR(5), Aukletojas INT);
INSERT INTO demo_klases VALUES ('5a', 5, 'a', 2), ('5b', 5, 'b', 4), ('8a', 8, 'a', 3);

INSERT INTO am_sem_klases (SemestrasID, Klase, Pavadinimas, MokytojoID)
SELECT s.ID, k.Klase - IF(s.MetaiID = 1, 1, 0), k.Raide, k.Aukletojas
FROM am_sem s CROSS JOIN demo_klases k
ORDER BY s.ID, k.Raktas;

-- Which class record of a semester each class key became.
CREATE TEMPORARY TABLE demo_sem_klases (SemestrasID INT, Raktas VARCHAR(5), KlasesID INT, Klase INT, Raide VARCHAR(5));
INSERT INTO demo_sem_klases
SELECT kl.SemestrasID, k.Raktas, kl.ID, kl.Klase, kl.Pavadinimas
FROM am_sem_klases kl
JOIN am_sem s ON s.ID = kl.SemestrasID
JOIN demo_klases k ON k.Raide = kl.Pavadinimas AND k.Klase - IF(s.MetaiID = 1, 1, 0) = kl.Klase;

CREATE TEMPORARY TABLE demo_mokiniu_klases (MokinioID INT, Raktas VARCHAR(5), EilesNr INT);
INSERT INTO demo_mokiniu_klases
SELECT ID, CASE WHEN ID <= 9 THEN '5a' WHEN ID <= 17 THEN '5b' ELSE '8a' END,
       ID - CASE WHEN ID <= 9 THEN 0 WHEN ID <= 17 THEN 9 ELSE 17 END
FROM mokiniai;

INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr)
SELECT sk.KlasesID, mk.MokinioID, sk.SemestrasID, mk.EilesNr
FROM demo_sem_klases sk JOIN demo_mokiniu_klases mk ON mk.Raktas = sk.Raktas
ORDER BY sk.SemestrasID, sk.KlasesID, mk.EilesNr;

-- Two English groups of the fifth grade in each semester of the current year.
INSERT INTO mokiniai_grupes (SemestrasID, TikslineKlase, Pavadinimas)
SELECT s.ID, 5, g.Pavadinimas
FROM am_sem s CROSS JOIN (SELECT 'anglų k. 1 gr.' AS Pavadinimas UNION ALL SELECT 'anglų k. 2 gr.') AS g
WHERE s.MetaiID = 2
ORDER BY s.ID, g.Pavadinimas;

CREATE TEMPORARY TABLE demo_sem_grupes (SemestrasID INT, Raktas VARCHAR(5), GrupesID INT, Klase INT, Pavadinimas VARCHAR(100));
INSERT INTO demo_sem_grupes
SELECT SemestrasID, IF(Pavadinimas LIKE '%1 gr.', 'g1', 'g2'), ID, TikslineKlase, Pavadinimas FROM mokiniai_grupes;

-- Group 1: the first five of 5a and the first four of 5b; group 2: the others.
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr)
SELECT g.GrupesID, mk.MokinioID, mk.MokinioID
FROM demo_sem_grupes g
JOIN demo_mokiniu_klases mk ON mk.Raktas IN ('5a', '5b')
WHERE (g.Raktas = 'g1') = (mk.MokinioID BETWEEN 1 AND 5 OR mk.MokinioID BETWEEN 10 AND 13)
ORDER BY g.GrupesID, mk.MokinioID;

INSERT INTO mokiniai_grupes_mokytojai (GrupesID, MokytojoID) SELECT GrupesID, 4 FROM demo_sem_grupes;
INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID)
SELECT GrupesID, 3, IF(Raktas = 'g1', 0, 2) FROM demo_sem_grupes;

-- Jonaitienė may act as class teacher of the first English group as well.
INSERT INTO mokytojai_privilegijos_grupes (MokytojoID, GrupesID, KlGrID)
SELECT 2, GrupesID, CONCAT('G', GrupesID) FROM demo_sem_grupes WHERE Raktas = 'g1';

-- ---------------------------------------------------------------------------------------------
-- Disciplines, levels, lesson types, grading, events, attendance types
-- ---------------------------------------------------------------------------------------------

INSERT INTO disciplinos_grupes (ID, Pavadinimas) VALUES
    (1, 'Kalbos'), (2, 'Tikslieji mokslai'), (3, 'Socialiniai mokslai');

INSERT INTO disciplinos (ID, Pavadinimas, Pavadinimas2, Kodas, Trumpinys, GrupesID, Naudojama) VALUES
    (1, 'Matematika', '', 'MAT', 'mat', 2, 1),
    (2, 'Lietuvių kalba', '', 'LIT', 'lt', 1, 1),
    (3, 'Anglų kalba', 'English', 'ANG', 'ang', 1, 1),
    (4, 'Istorija', '', 'IST', 'ist', 3, 1),
    (5, 'Fizinis ugdymas', '', 'FIZ', 'fiz', NULL, 1),
    (6, 'Informacinės technologijos', '', 'IT', 'it', 2, 1),
    (7, 'Braižyba', '', 'BRA', 'br', 2, 0);

UPDATE disciplinos_lygiai SET Pavadinimas = 'Bendrasis' WHERE ID = 0;
INSERT INTO disciplinos_lygiai (ID, Pavadinimas) VALUES (1, 'A1'), (2, 'A2'), (3, 'B1');

INSERT INTO disciplinos_tipai (ID, Pavadinimas, Tipas, Pagrindinis) VALUES
    (1, 'Pamoka', 1, 1), (2, 'Konsultacija', 2, 0), (3, 'Neformalusis švietimas', 3, 0);

INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES
    (1, '10b', 'Dešimties balų sistema', 'Skaitinis', 1, 1),
    (2, 'įsk./neįsk.', 'Įskaityta / neįskaityta', 'Sarasas', 1, 1);
INSERT INTO vertinimo_sistemos_reiksmes (ID, SistemosID, EilesNr, Reiksme, Skaitine) VALUES
    (1, 1, 1, '1', 1), (2, 1, 2, '2', 2), (3, 1, 3, '3', 3), (4, 1, 4, '4', 4), (5, 1, 5, '5', 5),
    (6, 1, 6, '6', 6), (7, 1, 7, '7', 7), (8, 1, 8, '8', 8), (9, 1, 9, '9', 9), (10, 1, 10, '10', 10),
    (11, 2, 1, 'įsk.', NULL), (12, 2, 2, 'neįsk.', NULL);
INSERT INTO vertinimo_sistemos_tk (SistemosID, TikslineKlase) VALUES (1, NULL), (2, NULL);

INSERT INTO pazymiai_tipai (ID, Pavadinimas, Tipas) VALUES
    (1, 'Pusmečio įvertinimas', 'S'), (2, 'Metinis įvertinimas', 'M');
INSERT INTO pazymiai_tipai_klases_disc (PazymiaiTipaiID, TikslineKlase, DisciplinosID)
SELECT t.ID, k.Klase, d.ID
FROM pazymiai_tipai t
CROSS JOIN (SELECT 5 AS Klase UNION ALL SELECT 8) AS k
CROSS JOIN disciplinos d
WHERE d.Naudojama = 1
ORDER BY t.ID, k.Klase, d.ID;

INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas) VALUES
    (1, 'Trukdė pamokoje', 'Trukd.', -1, '', 'Elgesys'),
    (2, 'Neatliko namų darbų', 'N.d.', -1, '', 'Elgesys'),
    (3, 'Nemandagiai elgėsi', 'Nem.', -2, '', 'Elgesys'),
    (4, 'Pagirtas žodžiu', 'Pag.', 0, '', 'Elgesys'),
    (5, 'Aktyviai dirbo pamokoje', 'Akt.', 1, '', 'Elgesys'),
    (6, 'Padėjo draugui', 'Pad.', 1, '', 'Elgesys'),
    (7, 'Olimpiados prizininkas', 'Olimp.', 3, '', 'Pasiekimas');

INSERT INTO dalyvavimo_tipai (ID, Pavadinimas, Trumpinys, Tipas, Pagrindinis, EilNr) VALUES
    (1, 'Dalyvavo', '+', 'D', 1, 1),
    (2, 'Nedalyvavo', 'n', 'N', 1, 2),
    (3, 'Pavėlavo', 'p', 'P', 1, 3),
    (4, 'Serga', 'L', 'N', 0, 4),
    (5, 'Atstovauja mokyklai', 'A', 'N', 0, 5);

-- ---------------------------------------------------------------------------------------------
-- Registers of the current school year (both semesters)
-- ---------------------------------------------------------------------------------------------

-- Raktas: a class key (5a, 5b, 8a) or a group key (g1, g2).
CREATE TEMPORARY TABLE demo_dienynai (MokytojoID INT, TikslineKlase INT, DisciplinaID INT, LygisID INT, Raktas VARCHAR(5));
INSERT INTO demo_dienynai VALUES
    (2, 5, 1, 0, '5a'), (2, 5, 1, 0, '5b'), (2, 8, 1, 0, '8a'),
    (3, 8, 2, 0, '8a'), (3, 5, 4, 0, '5a'), (3, 5, 4, 0, '5b'),
    (4, 5, 3, 0, 'g1'), (4, 5, 3, 2, 'g2'), (4, 8, 3, 0, '8a'),
    (1, 5, 5, 0, '5a');

INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT s.ID, d.MokytojoID, d.TikslineKlase, d.DisciplinaID, d.LygisID,
       IF(k.KlasesID IS NOT NULL, CONCAT('K', k.KlasesID), CONCAT('G', g.GrupesID)), 1
FROM am_sem s
CROSS JOIN demo_dienynai d
LEFT JOIN demo_sem_klases k ON k.SemestrasID = s.ID AND k.Raktas = d.Raktas
LEFT JOIN demo_sem_grupes g ON g.SemestrasID = s.ID AND g.Raktas = d.Raktas
WHERE s.MetaiID = 2
ORDER BY s.ID, d.MokytojoID, d.DisciplinaID, d.Raktas;

-- ---------------------------------------------------------------------------------------------
-- Lessons of the past two weeks
-- ---------------------------------------------------------------------------------------------

-- Savaite -2 or -1 (weeks before this one), Diena 0 = Monday, Eile = slot number;
-- Pazymeta 1 = attendance has been marked.
CREATE TEMPORARY TABLE demo_pamokos (
    ID INT, MokytojoID INT, TikslineKlase INT, DisciplinaID INT, LygisID INT, Raktas VARCHAR(5),
    Savaite INT, Diena INT, Eile INT, Pazymeta INT, Tema TEXT, Uzduotis TEXT);
INSERT INTO demo_pamokos VALUES
    (1, 2, 5, 1, 0, '5a', -2, 0, 1, 1, 'Įvadas į trupmenas', 'Vadovėlis, 12 psl. 1-5 uždaviniai'),
    (2, 2, 5, 1, 0, '5a', -2, 2, 2, 1, 'Trupmenų palyginimas', 'Pratybų sąsiuvinis, 8 psl.'),
    (3, 2, 8, 1, 0, '8a', -2, 1, 3, 1, 'Tiesinės lygtys', 'Išspręsti 3 lygtis'),
    (4, 3, 8, 2, 0, '8a', -2, 1, 1, 1, 'Dalyvių vartojimas sakinyje', ''),
    (5, 3, 5, 4, 0, '5b', -2, 3, 4, 1, 'Lietuvos valstybės susikūrimas', 'Perskaityti 2 skyrių'),
    (6, 4, 5, 3, 0, 'g1', -2, 4, 2, 1, 'My family', 'Learn the new words'),
    (7, 1, 5, 5, 0, '5a', -2, 4, 5, 1, 'Bėgimas ir šuoliai', ''),
    (8, 2, 5, 1, 0, '5a', -1, 0, 1, 1, 'Trupmenų sudėtis', 'Vadovėlis, 15 psl.'),
    (9, 2, 8, 1, 0, '8a', -1, 1, 3, 1, 'Lygčių sistemos', ''),
    (10, 3, 8, 2, 0, '8a', -1, 2, 1, 1, 'Rašinio planas', 'Parašyti rašinio planą'),
    (11, 4, 5, 3, 2, 'g2', -1, 3, 2, 1, 'Present Simple', 'Exercise 4, page 20'),
    (12, 2, 5, 1, 0, '5b', -1, 4, 2, 0, 'Kartojimas', '');

UPDATE demo_pamokos
SET Tema = CONCAT(Tema, '\nDarbas porose, savarankiškos užduotys')
WHERE ID = 1;

-- Date, semester and slot of each lesson.
CREATE TEMPORARY TABLE demo_pamoku_datos (ID INT, Data DATE, SemestrasID INT);
INSERT INTO demo_pamoku_datos
SELECT p.ID, x.Data, IF(x.Data >= @demo_half, 4, 3)
FROM demo_pamokos p
JOIN (SELECT ID, GREATEST(@demo_monday + INTERVAL (7 * Savaite + Diena) DAY, @demo_first_day) AS Data
      FROM demo_pamokos) AS x ON x.ID = p.ID;

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT p.ID, d.SemestrasID, d.Data, l.ID, l.Pradzia, l.Pabaiga, p.MokytojoID, p.TikslineKlase,
       p.DisciplinaID, p.LygisID, 1
FROM demo_pamokos p
JOIN demo_pamoku_datos d ON d.ID = p.ID
JOIN am_sem_pamokulaikas l ON l.SemestrasID = d.SemestrasID AND l.EilesNr = p.Eile
ORDER BY p.ID;

-- Petraitis teaches the first algebra lesson of 8a together with Jonaitienė.
INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID) VALUES (3, 3);

INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, IF(k.KlasesID IS NOT NULL, 1, 0), IFNULL(k.KlasesID, g.GrupesID), IFNULL(k.Klase, g.Klase),
       IFNULL(k.Raide, g.Pavadinimas)
FROM demo_pamokos p
JOIN demo_pamoku_datos d ON d.ID = p.ID
LEFT JOIN demo_sem_klases k ON k.SemestrasID = d.SemestrasID AND k.Raktas = p.Raktas
LEFT JOIN demo_sem_grupes g ON g.SemestrasID = d.SemestrasID AND g.Raktas = p.Raktas
ORDER BY p.ID;

-- Participants: the members of the lesson's class or group.
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
SELECT kg.PamokosID, m.MokinioID, kg.ID, IF(p.Pazymeta = 1, 1, NULL)
FROM pam_faktas_klasesgrupes kg
JOIN demo_pamokos p ON p.ID = kg.PamokosID
JOIN (SELECT KlasesID AS RecID, 1 AS Klase, MokinioID FROM am_sem_klases_mokiniai
      UNION ALL
      SELECT GrupesID, 0, MokinioID FROM mokiniai_grupes_sar) AS m
    ON m.RecID = kg.RecID AND m.Klase = kg.Klase
ORDER BY kg.PamokosID, m.MokinioID;

INSERT INTO pam_faktas_temos (PamokosID, Tema) SELECT ID, Tema FROM demo_pamokos ORDER BY ID;
INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas)
SELECT t.ID, p.Uzduotis FROM pam_faktas_temos t JOIN demo_pamokos p ON p.ID = t.PamokosID
WHERE p.Uzduotis != '' ORDER BY t.ID;

-- Attendance other than present.
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 2 WHERE PamokosID = 1 AND MokinioID = 3;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 3 WHERE PamokosID = 2 AND MokinioID = 7;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 4 WHERE PamokosID IN (4, 9) AND MokinioID = 20;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 5 WHERE PamokosID = 5 AND MokinioID = 14;

-- Daily grades: numbers of the 10-point system, one confirmed; pass/fail in physical education.
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 9,
    Pazymys_Value = '9' WHERE PamokosID = 1 AND MokinioID = 1;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 10,
    Pazymys_Value = '10', PazymysPatv = 'T' WHERE PamokosID = 1 AND MokinioID = 2;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 7,
    Pazymys_Value = '7', Pazymys_Info = 'Pasitaisyti iki penktadienio.\nKlaidos: 3 ir 5 uždaviniai.'
WHERE PamokosID = 1 AND MokinioID = 4;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 8,
    Pazymys_Value = '8' WHERE PamokosID = 4 AND MokinioID = 18;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 6,
    Pazymys_Value = '6' WHERE PamokosID = 8 AND MokinioID = 5;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 2, Pazymys_ListId = 11, Pazymys_Value = 'įsk.'
WHERE PamokosID = 7 AND MokinioID IN (1, 2, 4);
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 2, Pazymys_ListId = 12, Pazymys_Value = 'neįsk.'
WHERE PamokosID = 7 AND MokinioID = 6;
UPDATE pam_faktas_mokiniai SET Pazymys_Info = 'Pamiršo sportinę aprangą' WHERE PamokosID = 7 AND MokinioID = 6;

-- Behaviour marks.
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES
    (1, 6, 1), (1, 2, 5), (4, 22, 2), (8, 6, 1), (8, 6, 2);

-- Tomas Jurgaitis was ill on two days of the week before last (an entry made by hand).
INSERT INTO numat_dalyvavimas (DataNuo, DataIki, DalyvavimoTipasID, IsakymoNumeris, Pastaba, CreatedOnFirstLesson)
VALUES (GREATEST(@demo_monday - INTERVAL 13 DAY, @demo_first_day),
        GREATEST(@demo_monday - INTERVAL 12 DAY, @demo_first_day), 4, 'Tėvų pranešimas', 'Serga (peršalimas)', 0);
INSERT INTO numat_dalyvavimas_mok_sar (NumatDalID, MokinioID) VALUES (LAST_INSERT_ID(), 20);

-- Visits of the school's web pages.
INSERT INTO web_mokiniu_lankomumas (MokinioID, Data) VALUES
    (1, NOW() - INTERVAL 1 DAY), (1, NOW() - INTERVAL 9 DAY), (2, NOW() - INTERVAL 3 DAY), (18, NOW() - INTERVAL 40 DAY);
INSERT INTO web_tevu_lankomumas (MokinioID, Data) VALUES
    (1, NOW() - INTERVAL 2 DAY), (18, NOW() - INTERVAL 35 DAY);

DROP TEMPORARY TABLE demo_klases, demo_sem_klases, demo_mokiniu_klases, demo_sem_grupes, demo_dienynai,
    demo_pamokos, demo_pamoku_datos;
