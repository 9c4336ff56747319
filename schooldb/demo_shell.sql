-- More of the demo school, loaded after demo.sql: three more teachers with classes 6a, 6b and 7a,
-- two computing groups, and five weeks of their lessons, enough for the lesson list to page.
-- Nothing of demo.sql is changed and none of its teachers, classes or students takes part.
--
-- Logins (mokytojai.Trumpinys / password):
--   rimkiene       / mokytoja   Daiva Rimkienė, Matematika in 6a, 6b, 7a and Informacinės
--                               technologijos in both computing groups; class teacher of 6a; also
--                               the additional teacher of three history lessons of 6a
--   kubilius       / mokytojas  Tomas Kubilius, Istorija in 6a and 6b, Lietuvių kalba in 7a;
--                               class teacher of 6b
--   stankeviciute  / mokytoja   Aistė Stankevičiūtė, Anglų kalba in 6a, 6b (level A1) and 7a
--                               (level A2), Fizinis ugdymas in 7a; class teacher of 7a
--
-- Fixed IDs: teachers 101..103; students 201..212 in 6a, 213..224 in 6b, 225..236 in 7a.
-- Lessons: 15 a week (the rows of shell_savaite below) in each of the five weeks before this one:
-- the lesson of row r in week w (1 = five weeks back) has ID 1000 + 15 * (w - 1) + r. Rimkienė
-- teaches rows 1..8 and helps in row 9 of weeks 1, 3 and 5 (43 lessons in her list), Kubilius
-- rows 9..11, Stankevičiūtė rows 12..15. Every lesson lies in the current school year.
-- Classes, groups, slots and registers get their IDs from the server; look them up by name.

SET NAMES utf8mb3;

SET @shell_today = CURDATE();
SET @shell_year = YEAR(@shell_today) - IF(MONTH(@shell_today) < 9, 1, 0);
SET @shell_start = MAKEDATE(@shell_year, 1) + INTERVAL 8 MONTH;
SET @shell_half = MAKEDATE(@shell_year + 1, 1) + INTERVAL 1 MONTH;
SET @shell_monday = @shell_today - INTERVAL WEEKDAY(@shell_today) DAY;
-- No lesson before the first school day of the year (a weekday on or after 1 September).
SET @shell_first_day = @shell_start + INTERVAL CASE WEEKDAY(@shell_start) WHEN 5 THEN 2 WHEN 6 THEN 1 ELSE 0 END DAY;

INSERT INTO mokytojai (ID, Pavarde, Vardas, Trumpinys, Aktyvus, Admin, Slaptazodis, PassChangeLastChange) VALUES
    (101, 'Rimkienė', 'Daiva', 'rimkiene', 1, 0, HASH_OF_PASS('mokytoja', 2), NOW()),
    (102, 'Kubilius', 'Tomas', 'kubilius', 1, 0, HASH_OF_PASS('mokytojas', 2), NOW()),
    (103, 'Stankevičiūtė', 'Aistė', 'stankeviciute', 1, 0, HASH_OF_PASS('mokytoja', 2), NOW());

INSERT INTO mokiniai (ID, Pavarde, Vardas, MokinioKodas) VALUES
    (201, 'Abromavičius', 'Arnas', 'M0201'), (202, 'Bartkutė', 'Ieva', 'M0202'),
    (203, 'Černiauskas', 'Rokas', 'M0203'), (204, 'Daukšaitė', 'Saulė', 'M0204'),
    (205, 'Girdauskas', 'Nedas', 'M0205'), (206, 'Jasiūnaitė', 'Elzė', 'M0206'),
    (207, 'Kazakevičius', 'Herkus', 'M0207'), (208, 'Lapinskaitė', 'Rusnė', 'M0208'),
    (209, 'Mikalauskas', 'Jorė', 'M0209'), (210, 'Norkutė', 'Vakarė', 'M0210'),
    (211, 'Petrauskas', 'Dominykas', 'M0211'), (212, 'Šukytė', 'Aušrinė', 'M0212'),
    (213, 'Ambrazas', 'Titas', 'M0213'), (214, 'Bielskytė', 'Marija', 'M0214'),
    (215, 'Dambrauskas', 'Lukas', 'M0215'), (216, 'Gailiūtė', 'Ema', 'M0216'),
    (217, 'Jokubauskas', 'Kristupas', 'M0217'), (218, 'Kučinskaitė', 'Gerda', 'M0218'),
    (219, 'Leonavičius', 'Mantas', 'M0219'), (220, 'Mockutė', 'Luka', 'M0220'),
    (221, 'Paškevičius', 'Adomas', 'M0221'), (222, 'Rutkauskaitė', 'Amelija', 'M0222'),
    (223, 'Stonkus', 'Motiejus', 'M0223'), (224, 'Žemaitytė', 'Ūla', 'M0224'),
    (225, 'Adomaitytė', 'Austėja', 'M0225'), (226, 'Butkus', 'Benediktas', 'M0226'),
    (227, 'Dargis', 'Simas', 'M0227'), (228, 'Gedvilaitė', 'Kotryna', 'M0228'),
    (229, 'Juozapavičius', 'Pijus', 'M0229'), (230, 'Kairienė', 'Barbora', 'M0230'),
    (231, 'Lukšys', 'Vytautas', 'M0231'), (232, 'Morkūnaitė', 'Gabrielė', 'M0232'),
    (233, 'Pocius', 'Martynas', 'M0233'), (234, 'Račkauskaitė', 'Paulina', 'M0234'),
    (235, 'Urbonas', 'Jonas', 'M0235'), (236, 'Vitkutė', 'Miglė', 'M0236');

-- ---------------------------------------------------------------------------------------------
-- Classes and groups of both semesters of the current year
-- ---------------------------------------------------------------------------------------------

CREATE TEMPORARY TABLE shell_klases (Raktas VARCHAR(5), Klase INT, Raide VARCHAR(5), Aukletojas INT, PirmasMokinys INT);
INSERT INTO shell_klases VALUES ('6a', 6, 'a', 101, 201), ('6b', 6, 'b', 102, 213), ('7a', 7, 'a', 103, 225);

INSERT INTO am_sem_klases (SemestrasID, Klase, Pavadinimas, MokytojoID)
SELECT s.ID, k.Klase, k.Raide, k.Aukletojas
FROM am_sem s CROSS JOIN shell_klases k
WHERE s.MetaiID = 2
ORDER BY s.ID, k.Raktas;

CREATE TEMPORARY TABLE shell_sem_klases (SemestrasID INT, Raktas VARCHAR(5), KlasesID INT, Klase INT, Raide VARCHAR(5));
INSERT INTO shell_sem_klases
SELECT kl.SemestrasID, k.Raktas, kl.ID, kl.Klase, kl.Pavadinimas
FROM am_sem_klases kl
JOIN am_sem s ON s.ID = kl.SemestrasID AND s.MetaiID = 2
JOIN shell_klases k ON k.Klase = kl.Klase AND k.Raide = kl.Pavadinimas;

CREATE TEMPORARY TABLE shell_mokiniu_klases (MokinioID INT, Raktas VARCHAR(5), EilesNr INT);
INSERT INTO shell_mokiniu_klases
SELECT m.ID, k.Raktas, m.ID - k.PirmasMokinys + 1
FROM mokiniai m JOIN shell_klases k ON m.ID BETWEEN k.PirmasMokinys AND k.PirmasMokinys + 11;

INSERT INTO am_sem_klases_mokiniai (KlasesID, MokinioID, SemestrasID, EilesNr)
SELECT sk.KlasesID, mk.MokinioID, sk.SemestrasID, mk.EilesNr
FROM shell_sem_klases sk JOIN shell_mokiniu_klases mk ON mk.Raktas = sk.Raktas
ORDER BY sk.SemestrasID, sk.KlasesID, mk.EilesNr;

-- Two computing groups of the sixth grade: the first halves of 6a and 6b, and the second halves.
INSERT INTO mokiniai_grupes (SemestrasID, TikslineKlase, Pavadinimas)
SELECT s.ID, 6, g.Pavadinimas
FROM am_sem s CROSS JOIN (SELECT 'informatikos 1 gr.' AS Pavadinimas UNION ALL SELECT 'informatikos 2 gr.') AS g
WHERE s.MetaiID = 2
ORDER BY s.ID, g.Pavadinimas;

CREATE TEMPORARY TABLE shell_sem_grupes (SemestrasID INT, Raktas VARCHAR(5), GrupesID INT, Klase INT, Pavadinimas VARCHAR(100));
INSERT INTO shell_sem_grupes
SELECT SemestrasID, IF(Pavadinimas LIKE '%1 gr.', 'i1', 'i2'), ID, TikslineKlase, Pavadinimas
FROM mokiniai_grupes WHERE TikslineKlase = 6 AND Pavadinimas IN ('informatikos 1 gr.', 'informatikos 2 gr.');

INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr)
SELECT g.GrupesID, mk.MokinioID, mk.MokinioID
FROM shell_sem_grupes g
JOIN shell_mokiniu_klases mk ON mk.Raktas IN ('6a', '6b')
WHERE (g.Raktas = 'i1') = (mk.EilesNr <= 6)
ORDER BY g.GrupesID, mk.MokinioID;

INSERT INTO mokiniai_grupes_mokytojai (GrupesID, MokytojoID) SELECT GrupesID, 101 FROM shell_sem_grupes;
INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID) SELECT GrupesID, 6, 0 FROM shell_sem_grupes;

-- ---------------------------------------------------------------------------------------------
-- Registers and the weekly timetable their lessons follow
-- ---------------------------------------------------------------------------------------------

-- Diena 0 = Monday, Eile = slot number.
CREATE TEMPORARY TABLE shell_savaite (
    Eilute INT, MokytojoID INT, TikslineKlase INT, DisciplinaID INT, LygisID INT, Raktas VARCHAR(5), Diena INT, Eile INT);
INSERT INTO shell_savaite VALUES
    (1, 101, 6, 1, 0, '6a', 0, 1), (2, 101, 6, 1, 0, '6a', 2, 2), (3, 101, 6, 1, 0, '6b', 0, 3),
    (4, 101, 6, 1, 0, '6b', 3, 1), (5, 101, 7, 1, 0, '7a', 1, 2), (6, 101, 7, 1, 0, '7a', 4, 3),
    (7, 101, 6, 6, 0, 'i1', 1, 5), (8, 101, 6, 6, 0, 'i2', 3, 5),
    (9, 102, 6, 4, 0, '6a', 2, 4), (10, 102, 6, 4, 0, '6b', 4, 2), (11, 102, 7, 2, 0, '7a', 0, 4),
    (12, 103, 6, 3, 1, '6a', 1, 3), (13, 103, 6, 3, 1, '6b', 2, 3), (14, 103, 7, 3, 2, '7a', 3, 3),
    (15, 103, 7, 5, 0, '7a', 4, 6);

INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT s.ID, w.MokytojoID, w.TikslineKlase, w.DisciplinaID, w.LygisID,
       IF(k.KlasesID IS NOT NULL, CONCAT('K', k.KlasesID), CONCAT('G', g.GrupesID)), 1
FROM am_sem s
CROSS JOIN (SELECT DISTINCT MokytojoID, TikslineKlase, DisciplinaID, LygisID, Raktas FROM shell_savaite) AS w
LEFT JOIN shell_sem_klases k ON k.SemestrasID = s.ID AND k.Raktas = w.Raktas
LEFT JOIN shell_sem_grupes g ON g.SemestrasID = s.ID AND g.Raktas = w.Raktas
WHERE s.MetaiID = 2
ORDER BY s.ID, w.MokytojoID, w.DisciplinaID, w.Raktas;

-- ---------------------------------------------------------------------------------------------
-- Lessons of the five weeks before this one: 15 a week, 75 in all
-- ---------------------------------------------------------------------------------------------

CREATE TEMPORARY TABLE shell_temos (DisciplinaID INT, Savaite INT, Tema VARCHAR(200), Uzduotis VARCHAR(200));
INSERT INTO shell_temos VALUES
    (1, 1, 'Natūraliųjų skaičių dalumas', 'Vadovėlis, 34 psl. 1-6 uždaviniai'),
    (1, 2, 'Bendrasis daliklis ir kartotinis', 'Pratybų sąsiuvinis, 21 psl.'),
    (1, 3, 'Paprastųjų trupmenų sudėtis', 'Išspręsti 5 uždavinius'),
    (1, 4, 'Dešimtainės trupmenos', ''),
    (1, 5, 'Procentai ir jų taikymas', 'Sugalvoti 2 uždavinius apie nuolaidas'),
    (2, 1, 'Veiksmažodžio asmenuotės', 'Išmokti taisyklę'),
    (2, 2, 'Pasakojimo kompozicija', 'Parašyti trumpą pasakojimą'),
    (2, 3, 'Skyryba sudėtiniame sakinyje', ''),
    (2, 4, 'Maironio lyrika', 'Išmokti eilėraštį atmintinai'),
    (2, 5, 'Aprašymo rašymas', 'Aprašyti savo kambarį'),
    (3, 1, 'My school day', 'Learn ten new words'),
    (3, 2, 'Present Continuous', 'Workbook, page 14'),
    (3, 3, 'Food and drinks', ''),
    (3, 4, 'Past Simple: regular verbs', 'Exercise 3, page 41'),
    (3, 5, 'Describing people', 'Write about your best friend'),
    (4, 1, 'Baltų gentys', 'Perskaityti 3 skyrių'),
    (4, 2, 'Mindaugo karūnavimas', ''),
    (4, 3, 'Gedimino laikų Lietuva', 'Sudaryti laiko juostą'),
    (4, 4, 'Žalgirio mūšis', 'Parengti pranešimą'),
    (4, 5, 'Lietuvos krikštas', ''),
    (6, 1, 'Teksto rengyklės pagrindai', ''),
    (6, 2, 'Lentelės ir paveikslai dokumente', 'Sukurti tvarkaraštį lentele'),
    (6, 3, 'Algoritmai ir jų vaizdavimas', ''),
    (6, 4, 'Programavimas su Scratch', 'Užbaigti žaidimo projektą'),
    (6, 5, 'Saugus elgesys internete', ''),
    (5, 1, 'Bėgimo technika', ''),
    (5, 2, 'Krepšinio kamuolio varymas', ''),
    (5, 3, 'Estafetės', 'Pasiruošti sportinę aprangą'),
    (5, 4, 'Gimnastikos pratimai', ''),
    (5, 5, 'Judrieji žaidimai', '');

-- Savaite 1 is the week five weeks back, 5 the week just before this one.
CREATE TEMPORARY TABLE shell_pamokos (
    ID INT, Eilute INT, MokytojoID INT, TikslineKlase INT, DisciplinaID INT, LygisID INT, Raktas VARCHAR(5),
    Savaite INT, Data DATE, SemestrasID INT, Eile INT);
INSERT INTO shell_pamokos
SELECT 1000 + (n.Savaite - 1) * 15 + w.Eilute, w.Eilute, w.MokytojoID, w.TikslineKlase, w.DisciplinaID, w.LygisID,
       w.Raktas, n.Savaite, GREATEST(@shell_monday + INTERVAL (7 * (n.Savaite - 6) + w.Diena) DAY, @shell_first_day),
       0, w.Eile
FROM shell_savaite w
CROSS JOIN (SELECT 1 AS Savaite UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5) AS n;
UPDATE shell_pamokos SET SemestrasID = IF(Data >= @shell_half, 4, 3);

INSERT INTO pam_faktas (ID, SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase,
                        DisciplinaID, LygisID, UzsiemimoTipasID)
SELECT p.ID, p.SemestrasID, p.Data, l.ID, l.Pradzia, l.Pabaiga, p.MokytojoID, p.TikslineKlase,
       p.DisciplinaID, p.LygisID, 1
FROM shell_pamokos p
JOIN am_sem_pamokulaikas l ON l.SemestrasID = p.SemestrasID AND l.EilesNr = p.Eile
ORDER BY p.ID;

-- Rimkienė helps in the history lessons of 6a in every other week.
INSERT INTO pam_faktas_papildomi_mokytojai (PamokosID, MokytojoID)
SELECT ID, 101 FROM shell_pamokos WHERE Eilute = 9 AND Savaite IN (1, 3, 5) ORDER BY ID;

INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT p.ID, IF(k.KlasesID IS NOT NULL, 1, 0), IFNULL(k.KlasesID, g.GrupesID), IFNULL(k.Klase, g.Klase),
       IFNULL(k.Raide, g.Pavadinimas)
FROM shell_pamokos p
LEFT JOIN shell_sem_klases k ON k.SemestrasID = p.SemestrasID AND k.Raktas = p.Raktas
LEFT JOIN shell_sem_grupes g ON g.SemestrasID = p.SemestrasID AND g.Raktas = p.Raktas
ORDER BY p.ID;

-- Participants: the members of the lesson's class or group, all present at first.
INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID, DalyvavimoTipasID)
SELECT kg.PamokosID, m.MokinioID, kg.ID, 1
FROM pam_faktas_klasesgrupes kg
JOIN shell_pamokos p ON p.ID = kg.PamokosID
JOIN (SELECT KlasesID AS RecID, 1 AS Klase, MokinioID FROM am_sem_klases_mokiniai
      UNION ALL
      SELECT GrupesID, 0, MokinioID FROM mokiniai_grupes_sar) AS m
    ON m.RecID = kg.RecID AND m.Klase = kg.Klase
ORDER BY kg.PamokosID, m.MokinioID;

-- Some absences, a late arrival and a few grades of the ten-point system.
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 2
WHERE PamokosID > 1000 AND MOD(PamokosID + MokinioID, 17) = 0;
UPDATE pam_faktas_mokiniai SET DalyvavimoTipasID = 3
WHERE PamokosID > 1000 AND MOD(PamokosID + MokinioID, 23) = 0;
UPDATE pam_faktas_mokiniai
SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 5 + MOD(PamokosID + MokinioID, 6),
    Pazymys_Value = CAST(5 + MOD(PamokosID + MokinioID, 6) AS CHAR)
WHERE PamokosID > 1000 AND DalyvavimoTipasID = 1 AND MOD(PamokosID * 7 + MokinioID, 5) = 0;

INSERT INTO pam_faktas_temos (PamokosID, Tema)
SELECT p.ID, t.Tema FROM shell_pamokos p JOIN shell_temos t ON t.DisciplinaID = p.DisciplinaID AND t.Savaite = p.Savaite
ORDER BY p.ID;
INSERT INTO pam_faktas_temos_uzd (TemosID, UzdPavadinimas)
SELECT ft.ID, t.Uzduotis
FROM pam_faktas_temos ft
JOIN shell_pamokos p ON p.ID = ft.PamokosID
JOIN shell_temos t ON t.DisciplinaID = p.DisciplinaID AND t.Savaite = p.Savaite
WHERE t.Uzduotis != ''
ORDER BY ft.ID;

DROP TEMPORARY TABLE shell_klases, shell_sem_klases, shell_mokiniu_klases, shell_sem_grupes, shell_savaite,
    shell_temos, shell_pamokos;
