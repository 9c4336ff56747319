-- Demo rows of the student card and the events dialog beyond demo.sql: photos, more contacts and
-- web visits, behaviour marks, a second timetable per semester, and student events. Loaded after
-- demo.sql; dates are computed from the server's CURDATE().
--
-- Fixed IDs that tests may rely on: event types 8 (a breach, -3 points), 9 (a thank-you, 5) and
-- 10 (no name); occurrences 1..4 (1 a week ago, 2 two days ago, 3 and 4 today); occurrence 1 is
-- attached to student 1, 2 to student 20 and 3 to student 18.

SET NAMES utf8mb3;

-- Photos are objects in the file store's root folder; the demo's store may lack them, and the card
-- then shows no photo. '0' means no photo, as an empty name does.
UPDATE mokiniai SET NuotraukosPavadinimas = CONCAT('nuotrauka_', ID, '.jpg') WHERE ID IN (1, 2, 10, 18);
UPDATE mokiniai SET NuotraukosPavadinimas = '0' WHERE ID = 3;

UPDATE mokiniai SET EPastas = 'gabija.balciunaite@example.lt', MamaEPastas = 'balciuniene@example.lt'
WHERE ID = 2;
UPDATE mokiniai SET TelefonoNrMob = '+37061234510', MamaTelefonoNrMob = '+37061234530',
    MamaEPastas = 'bruziene@example.lt', TevasTelefonoNrMob = '+37061234540', TevasEPastas = 'bruzas@example.lt'
WHERE ID = 10;

-- Web visits: this month, an earlier month only (student 10), and the parents of student 2.
INSERT INTO web_mokiniu_lankomumas (MokinioID, Data) VALUES
    (1, NOW()), (10, NOW() - INTERVAL 2 MONTH);
INSERT INTO web_tevu_lankomumas (MokinioID, Data) VALUES
    (2, NOW()), (2, NOW() - INTERVAL 1 MONTH), (10, NOW() - INTERVAL 3 MONTH);

-- A second timetable for the last two weeks of each semester of the current year, not active: a
-- student's personal timetable then asks which one to use.
INSERT INTO am_sem_tvark (SemestrasID, GaliojaNuo, GaliojaIki, Pavadinimas, ArUzrakintas, ArAktyvus)
SELECT ID, DataIki - INTERVAL 13 DAY, DataIki, 'Atsiskaitymų savaitės', 0, 0
FROM am_sem WHERE MetaiID = 2 ORDER BY ID;

-- More behaviour marks on the demo lessons.
INSERT INTO pam_faktas_mokiniai_elgesys (PamokosID, MokinioID, IvykioID) VALUES
    (2, 7, 1), (2, 9, 6), (3, 20, 3), (6, 1, 4);

-- Events beyond the behaviour marks: types, occurrences and the students they concern.
UPDATE ivykiai SET Uzduotis = 'Paskelbti mokyklos svetainėje' WHERE ID = 7;
INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas) VALUES
    (8, 'Pažeidė mokyklos vidaus tvarkos taisykles', 'Paž.', -3, 'Pokalbis su tėvais', 'Pažeidimas'),
    (9, 'Padėka už atstovavimą mokyklai', 'Padėka', 5, 'Įteikti padėkos raštą', 'Pasiekimas'),
    (10, '', '', 0, '', 'Kita');

INSERT INTO ivykiai_faktas (ID, IvykioID, IvykioData, Aprasymas) VALUES
    (1, 7, CURDATE() - INTERVAL 7 DAY, 'Rajono matematikos olimpiada, 2 vieta'),
    (2, 8, CURDATE() - INTERVAL 2 DAY, 'Rūkė mokyklos teritorijoje'),
    (3, 9, CURDATE(), 'Rajono krepšinio varžybos'),
    (4, 10, CURDATE(), 'Ekskursija į Lietuvos nacionalinį muziejų');

INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID, BaluSkc, ViesumoTipas, Pastaba, SprendimoData,
                                Sprendimas, SprIvykdytas) VALUES
    (1, 1, 3, 0, 'Puikus rezultatas', NOW() - INTERVAL 7 DAY, 'Paskelbti mokyklos svetainėje', 1),
    (2, 20, -3, 0, 'Tėvai informuoti telefonu', NOW() - INTERVAL 2 DAY, 'Pokalbis su tėvais', 0),
    (3, 18, 5, 0, '', NOW(), 'Įteikti padėkos raštą', 0);
