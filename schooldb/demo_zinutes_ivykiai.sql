-- More internal messages and announcements of demo_vesmar.sql's teachers and the administrator
-- admin (1), and student events of their classes, loaded after demo_zinutes.sql. No attachments:
-- the demo runs without a file store. Every message the demo teacher receives here is read, so the
-- unread count that demo_zinutes.sql gives her stays as it is. Dates are computed from the
-- server's NOW().
--
-- Fixed IDs:
--   messages (recipient rows 801..):
--     801  a poll of admin (1) to Vaičiulienė and Mockus, closed three days ago; Vaičiulienė
--          answered it with a variant and a comment (variants 801, 802)
--     802  a poll of Kairys to Vaičiulienė and Mockus, open for five more days; Vaičiulienė chose a
--          variant but wrote no comment (variants 803..805)
--     803  Mockus to Vaičiulienė with a consent form (803) for a tournament in two weeks, not yet
--          answered by her
--     804  student Mantas Čiurlys (403) to Vaičiulienė
--     805  admin (1) to Vaičiulienė
--     806  Vaičiulienė to the parents of students 405 and 406 and to Mockus (unread by them)
--   announcements: 801 Mockus to the class 9b (a colleague's, to a class), 802 Vaičiulienė's with
--   the audience type 'Absolventai', which this program does not know, 803 admin (1) to all
--   teachers, no longer active and past its validity, 804 Vaičiulienė's to the students of the
--   module group;
--   event types 801 (a contest, +2) and 802 (being late, -1); occurrences 801 (ten days ago, students
--   401 and 402), 802 (three days ago, 405), 803 (yesterday, type 10 without a name, 401 and 407),
--   804 (twenty days ago, 9b's 413), 805 (today, not attached to anyone).

SET NAMES utf8mb3;

SET @m_half = MAKEDATE(YEAR(CURDATE()) - IF(MONTH(CURDATE()) < 9, 1, 0) + 1, 1) + INTERVAL 1 MONTH;
SET @m_sem = IF(CURDATE() >= @m_half, 4, 3);
SET @m_add = IF(@m_sem = 4, 10, 0);

-- ---------------------------------------------------------------------------------------------
-- Messages
-- ---------------------------------------------------------------------------------------------

INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID, SiuntejasMokinioID, SiuntejasTevuID, GaliojaNuo,
                        GaliojaIki) VALUES
    (801, NOW() - INTERVAL 10 DAY, 'Ar dalyvausite seminare apie skaitmeninį raštingumą?', 1, NULL, NULL,
     NOW() - INTERVAL 10 DAY, NOW() - INTERVAL 3 DAY),
    (802, NOW() - INTERVAL 4 HOUR, 'Kurią dieną rengti atvirų durų dieną?', 303, NULL, NULL,
     NOW() - INTERVAL 4 HOUR, NOW() + INTERVAL 5 DAY),
    (803, NOW() - INTERVAL 6 DAY, 'Kviečiu 9a klasės komandą į tarpklasinį krepšinio turnyrą.\nPrašau patvirtinti.',
     302, NULL, NULL, NULL, NULL),
    (804, NOW() - INTERVAL 8 DAY, 'Laba diena, ar galėčiau perrašyti kontrolinį darbą kitą savaitę?', NULL, 403, NULL,
     NULL, NULL),
    (805, NOW() - INTERVAL 12 DAY, 'Prašome iki penktadienio pateikti pusmečio ataskaitą.', 1, NULL, NULL, NULL, NULL),
    (806, NOW() - INTERVAL 1 DAY, 'Primename, kad tėvų susirinkimas vyks trečiadienį 18 val.', 301, NULL, NULL, NULL,
     NULL);

INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas, ArNaujas, GavejuGrupesAsmensTipas,
                                GavejuGrupesTipas, GavejuGrupesID, GavejuGrupesPavadinimas, AtsakymoID,
                                AtsakymoKomentaras) VALUES
    (801, 801, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', 801, 'Dalyvausiu nuotoliniu būdu'),
    (802, 801, 302, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (803, 802, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', 804, NULL),
    (804, 802, 302, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (805, 803, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (806, 804, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (807, 805, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (808, 806, 405, 'tevai', 1, 'Mokinys', 'Asmuo', 0, '', NULL, NULL),
    (809, 806, 406, 'tevai', 1, 'Mokinys', 'Asmuo', 0, '', NULL, NULL),
    (810, 806, 302, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL);

INSERT INTO pranesimai_atsakymu_variantai (ID, PranesimoID, Atsakymas) VALUES
    (801, 801, 'Taip'), (802, 801, 'Ne'),
    (803, 802, 'Ketvirtadienį'), (804, 802, 'Penktadienį'), (805, 802, 'Šeštadienį');

INSERT INTO pranesimai_ataskaitos_forma (ID, PranesimoID, RenginioData, IsvykimoDataIrLaikas, GrizimoDataIrLaikas,
                                         Pavadinimas, Tikslai, IsvykimoVieta, GrizimoVieta, MarsrutasIs, MarsrutasIki,
                                         MarsrutasPer, VisoAtstumas, Trukme, Nakvynes, IssamesnesInfoTiekejas,
                                         IssamesnesInfoTiekejasTel, KontaktinisTelefonas, PrivalomaPasiimti,
                                         AtsakingasAsmuo) VALUES
    (803, 803, TIMESTAMP(CURDATE() + INTERVAL 14 DAY, '14:00:00'), TIMESTAMP(CURDATE() + INTERVAL 14 DAY, '13:30:00'),
     TIMESTAMP(CURDATE() + INTERVAL 14 DAY, '17:00:00'), 'Tarpklasinis krepšinio turnyras',
     'Skatinti mokinių fizinį aktyvumą ir komandinį darbą', 'Mokyklos sporto salė', 'Mokyklos sporto salė', '', '', '',
     '', '3 valandos', 'Nėra', 'Paulius Mockus', '+37061234302', '+37061234302', 'Sportinę aprangą, vandens',
     'Paulius Mockus');

-- ---------------------------------------------------------------------------------------------
-- Announcements
-- ---------------------------------------------------------------------------------------------

INSERT INTO skelbimai (ID, SukurimoData, SemestrasID, SiuntejasID, GavejoTipas, Gavejas, KlasesGrupesID, Pavadinimas,
                       Tekstas, GaliojaNuo, GaliojaIki, ArAktyvus) VALUES
    (801, NOW() - INTERVAL 4 DAY, @m_sem, 302, 'Klase', 'Visi', 502 + @m_add, 'Klasės valandėlė',
     'Ketvirtadienio klasės valandėlė vyks sporto salėje.', CURDATE() - INTERVAL 4 DAY, CURDATE() + INTERVAL 3 DAY, 1),
    (802, NOW() - INTERVAL 6 DAY, @m_sem, 301, 'Absolventai', 'Visi', 0, 'Absolventų susitikimas',
     'Kviečiame buvusius mokinius į susitikimą su devintokais.', CURDATE() - INTERVAL 6 DAY,
     CURDATE() + INTERVAL 20 DAY, 1),
    (803, NOW() - INTERVAL 30 DAY, @m_sem, 1, 'Mokytojas', 'Visi', 0, 'Pusmečio ataskaitos',
     'Pusmečio ataskaitas pateikti iki mėnesio pabaigos.', CURDATE() - INTERVAL 30 DAY, CURDATE() - INTERVAL 10 DAY, 0),
    (804, NOW() - INTERVAL 5 HOUR, @m_sem, 301, 'Grupe', 'Mokinys', 501 + @m_add, 'Modulio užduotys',
     'Modulio užduotys įkeltos į pamokos aprašą.\r\nAtlikti iki kitos pamokos.', CURDATE(), CURDATE() + INTERVAL 7 DAY,
     1);

-- ---------------------------------------------------------------------------------------------
-- Student events of 9a and 9b
-- ---------------------------------------------------------------------------------------------

INSERT INTO ivykiai (ID, Pavadinimas, Trumpinys, BaluSkc, Uzduotis, Tipas) VALUES
    (801, 'Dalyvavo konkurse', 'Konk.', 2, 'Pagirti klasės valandėlėje', 'Pasiekimas'),
    (802, 'Vėlavo į pamokas', 'Vėl.', -1, 'Pokalbis su mokiniu', 'Pažeidimas');

INSERT INTO ivykiai_faktas (ID, IvykioID, IvykioData, Aprasymas) VALUES
    (801, 801, CURDATE() - INTERVAL 10 DAY, 'Matematikos konkursas „Kengūra“'),
    (802, 802, CURDATE() - INTERVAL 3 DAY, 'Vėlavo į pirmąsias pamokas visą savaitę'),
    (803, 10, CURDATE() - INTERVAL 1 DAY, 'Išvyka į teatrą.\nSpektaklis „Eglė žalčių karalienė“'),
    (804, 9, CURDATE() - INTERVAL 20 DAY, 'Mokyklos atstovavimas rajono krepšinio varžybose'),
    (805, 801, CURDATE(), 'Respublikinis dailyraščio konkursas');

INSERT INTO ivykiai_faktas_mok (IvykioFaktoID, MokinioID, BaluSkc, ViesumoTipas, Pastaba, SprendimoData, Sprendimas,
                                SprIvykdytas) VALUES
    (801, 401, 2, 0, '2 vieta mokykloje', NOW() - INTERVAL 10 DAY, 'Pagirti klasės valandėlėje', 1),
    (801, 402, 2, 0, '', NOW() - INTERVAL 10 DAY, 'Pagirti klasės valandėlėje', 0),
    (802, 405, -1, 0, 'Tėvai informuoti', NOW() - INTERVAL 3 DAY, 'Pokalbis su mokiniu', 0),
    (803, 401, 0, 0, '', NOW() - INTERVAL 1 DAY, '', 0),
    (803, 407, 0, 0, 'Atsakingas už bilietus', NOW() - INTERVAL 1 DAY, '', 1),
    (804, 413, 5, 0, '', NOW() - INTERVAL 20 DAY, 'Įteikti padėkos raštą', 1);
