-- Internal messages and announcements of demo_vesmar.sql's teachers, loaded after it. Dates are
-- computed from the server's NOW().
--
-- Fixed IDs: messages 501..505 and announcements 501..503.
--   501  Mockus to Vaičiulienė, unread
--   502  student Aistis Ališauskas (401) to Vaičiulienė, unread, with an attachment
--   503  the parents of Eglė Bagdonaitė (402) to Vaičiulienė, read
--   504  a poll of the administrator Kairys to the three teachers, open for a week; Mockus has
--        answered it, Vaičiulienė has not read it yet
--   505  Vaičiulienė to Mockus and to two students of 9a and their parents, with a consent form for
--        an excursion next month, which one parent has already agreed to
--   announcements: 501 Kairys to all teachers (with a file), 502 Vaičiulienė to the parents of 9a,
--   503 Mockus to Vaičiulienė alone.

SET NAMES utf8mb3;

SET @z_half = MAKEDATE(YEAR(CURDATE()) - IF(MONTH(CURDATE()) < 9, 1, 0) + 1, 1) + INTERVAL 1 MONTH;
SET @z_sem = IF(CURDATE() >= @z_half, 4, 3);
SET @z_add = IF(@z_sem = 4, 10, 0);

INSERT INTO pranesimai (ID, SukurimoData, Pranesimas, SiuntejasID, SiuntejasMokinioID, SiuntejasTevuID, GaliojaNuo,
                        GaliojaIki) VALUES
    (501, NOW() - INTERVAL 2 DAY, 'Sveiki, ar galėtume penktadienį aptarti 9a klasės sporto šventę?', 302, NULL, NULL,
     NULL, NULL),
    (502, NOW() - INTERVAL 1 DAY, 'Laba diena, siunčiu referatą apie lygčių sistemas.', NULL, 401, NULL, NULL, NULL),
    (503, NOW() - INTERVAL 5 DAY, 'Eglė rytoj į mokyklą neateis, nes vyksta pas gydytoją.', NULL, NULL, 402, NULL, NULL),
    (504, NOW() - INTERVAL 1 DAY, 'Ar dalyvausite mokytojų išvykoje į Trakus?', 303, NULL, NULL,
     NOW() - INTERVAL 1 DAY, NOW() + INTERVAL 7 DAY),
    (505, NOW() - INTERVAL 3 DAY, 'Kviečiame 9a klasę į pažintinę ekskursiją.\nPrašome tėvų sutikimo.', 301, NULL, NULL,
     NULL, NULL);

INSERT INTO pranesimai_gavejai (ID, PranesimoID, GavejoID, GavejoTipas, ArNaujas, GavejuGrupesAsmensTipas,
                                GavejuGrupesTipas, GavejuGrupesID, GavejuGrupesPavadinimas, AtsakymoID,
                                AtsakymoKomentaras) VALUES
    (501, 501, 301, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (502, 502, 301, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (503, 503, 301, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (504, 504, 301, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (505, 504, 302, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', 501, 'Važiuosiu su šeima'),
    (506, 504, 303, 'mokytojas', 0, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (507, 505, 302, 'mokytojas', 1, 'Mokytojas', 'Asmuo', 0, '', NULL, NULL),
    (508, 505, 401, 'mokinys', 1, 'Mokinys', 'Asmuo', 0, '', NULL, NULL),
    (509, 505, 401, 'tevai', 0, 'Mokinys', 'Asmuo', 0, '', NULL, NULL),
    (510, 505, 402, 'mokinys', 1, 'Mokinys', 'Asmuo', 0, '', NULL, NULL),
    (511, 505, 402, 'tevai', 1, 'Mokinys', 'Asmuo', 0, '', NULL, NULL);

-- Attachments lie in the file store's root folder.
INSERT INTO pranesimai_failai (ID, PranesimoID, Pavadinimas, Failas) VALUES
    (501, 502, 'referatas.docx', CONCAT(DATE_FORMAT(NOW() - INTERVAL 1 DAY, '%Y%m%d%H%i%s'), '_401_referatas.docx')),
    (502, 505, 'ekskursijos planas.pdf', CONCAT(DATE_FORMAT(NOW() - INTERVAL 3 DAY, '%Y%m%d%H%i%s'),
                                                '_301_ekskursijos_planas.pdf'));

INSERT INTO pranesimai_atsakymu_variantai (ID, PranesimoID, Atsakymas) VALUES
    (501, 504, 'Taip'), (502, 504, 'Ne'), (503, 504, 'Dar nežinau');

INSERT INTO pranesimai_ataskaitos_forma (ID, PranesimoID, RenginioData, IsvykimoDataIrLaikas, GrizimoDataIrLaikas,
                                         Pavadinimas, Tikslai, IsvykimoVieta, GrizimoVieta, MarsrutasIs, MarsrutasIki,
                                         MarsrutasPer, VisoAtstumas, Trukme, Nakvynes, IssamesnesInfoTiekejas,
                                         IssamesnesInfoTiekejasTel, KontaktinisTelefonas, PrivalomaPasiimti,
                                         AtsakingasAsmuo) VALUES
    (501, 505, TIMESTAMP(CURDATE() + INTERVAL 30 DAY, '08:00:00'), TIMESTAMP(CURDATE() + INTERVAL 30 DAY, '08:00:00'),
     TIMESTAMP(CURDATE() + INTERVAL 30 DAY, '18:30:00'), 'Ekskursija į Kernavę',
     'Susipažinti su Kernavės archeologine vietove', 'Mokyklos kiemas', 'Mokyklos kiemas', 'Vilnius', 'Kernavė',
     'Dūkštos', '90 km', '1 diena', 'Nėra', 'Irena Vaičiulienė', '+37061234301', '+37061234301',
     'Patogią avalynę, lietpaltį, užkandžių', 'Irena Vaičiulienė');
INSERT INTO pranesimai_ataskaitos_forma_patv (PranAtsFormosID, PranGavejoID, Patvirtintas, PatvirtinimoData)
VALUES (501, 509, 1, NOW() - INTERVAL 1 DAY);

INSERT INTO skelbimai (ID, SukurimoData, SemestrasID, SiuntejasID, GavejoTipas, Gavejas, KlasesGrupesID, Pavadinimas,
                       Tekstas, GaliojaNuo, GaliojaIki, ArAktyvus) VALUES
    (501, NOW() - INTERVAL 3 DAY, @z_sem, 303, 'Mokytojas', 'Visi', 0, 'Mokytojų tarybos posėdis',
     'Mokytojų tarybos posėdis vyks ketvirtadienį 15 val. aktų salėje.\r\nDarbotvarkė pridėta.',
     CURDATE() - INTERVAL 3 DAY, CURDATE() + INTERVAL 7 DAY, 1),
    (502, NOW() - INTERVAL 2 DAY, @z_sem, 301, 'Klase', 'Tevai', 501 + @z_add, 'Tėvų susirinkimas',
     'Kviečiame 9a klasės tėvus į susirinkimą trečiadienį 18 val. 201 kabinete.', CURDATE() - INTERVAL 2 DAY,
     CURDATE() + INTERVAL 5 DAY, 1),
    (503, NOW() - INTERVAL 1 DAY, @z_sem, 302, 'Mokytojas', 'Visi', 301, 'Dėl sporto šventės',
     'Prašau peržiūrėti 9a klasės sporto šventės planą.', CURDATE() - INTERVAL 1 DAY, CURDATE() + INTERVAL 14 DAY, 1);
INSERT INTO skelbimai_failai (SkelbimoID, Pavadinimas, Failas) VALUES
    (501, 'darbotvarke.pdf', CONCAT(DATE_FORMAT(NOW() - INTERVAL 3 DAY, '%Y%m%d%H%i%s'), '_303_darbotvarke.pdf'));
