-- Demo rows of the daily grades beyond demo.sql. Loaded after demo.sql.

SET NAMES utf8mb3;

-- A ten-point system that also takes half points (9.5): the teacher types the grade.
INSERT INTO vertinimo_sistemos (ID, Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama) VALUES
    (30, '10b (0,5)', 'Dešimties balų sistema su pusbaliais', 'Skaitinis', 0.5, 1);
INSERT INTO vertinimo_sistemos_reiksmes (ID, SistemosID, EilesNr, Reiksme, Skaitine) VALUES
    (300, 30, 1, '1', 1.00),
    (301, 30, 2, '1.5', 1.50),
    (302, 30, 3, '2', 2.00),
    (303, 30, 4, '2.5', 2.50),
    (304, 30, 5, '3', 3.00),
    (305, 30, 6, '3.5', 3.50),
    (306, 30, 7, '4', 4.00),
    (307, 30, 8, '4.5', 4.50),
    (308, 30, 9, '5', 5.00),
    (309, 30, 10, '5.5', 5.50),
    (310, 30, 11, '6', 6.00),
    (311, 30, 12, '6.5', 6.50),
    (312, 30, 13, '7', 7.00),
    (313, 30, 14, '7.5', 7.50),
    (314, 30, 15, '8', 8.00),
    (315, 30, 16, '8.5', 8.50),
    (316, 30, 17, '9', 9.00),
    (317, 30, 18, '9.5', 9.50),
    (318, 30, 19, '10', 10.00);
INSERT INTO vertinimo_sistemos_tk (SistemosID, TikslineKlase) VALUES (30, NULL);
