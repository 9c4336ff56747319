-- Demo rows for the lookup lists and the lesson-list filter, beyond demo.sql. Loaded after it.
-- Nothing here has a fixed ID: look rows up by name.
--
--   * Kazlauskaitė (teacher 4) administers only semester 2 of last year and the two semesters of
--     the current year: her year and semester lists leave semester 1 out.
--   * Petraitis keeps a non-formal history course for 8a (a register of lesson type 3 in both
--     semesters of the current year); its one lesson, on Thursday of last week, was a
--     consultation (lesson type 2).
--   * Two grade types share the name 'Įskaita' (one semester, one annual type); with the two
--     general types they apply to history in grade 8 only.
--   * A grading system for the primary grades 1-4 only (no short name), and one no longer used.
--   * An informatics group of grade 8 in each semester of the current year, with no teacher yet.

SET NAMES utf8mb3;

SET @sel_today = CURDATE();
SET @sel_year = YEAR(@sel_today) - IF(MONTH(@sel_today) < 9, 1, 0);
SET @sel_start = MAKEDATE(@sel_year, 1) + INTERVAL 8 MONTH;
SET @sel_half = MAKEDATE(@sel_year + 1, 1) + INTERVAL 1 MONTH;
SET @sel_monday = @sel_today - INTERVAL WEEKDAY(@sel_today) DAY;
SET @sel_first_day = @sel_start + INTERVAL CASE WEEKDAY(@sel_start) WHEN 5 THEN 2 WHEN 6 THEN 1 ELSE 0 END DAY;
-- Thursday of last week, never before the first school day of the year.
SET @sel_lesson_day = GREATEST(@sel_monday - INTERVAL 4 DAY, @sel_first_day);
SET @sel_lesson_sem = IF(@sel_lesson_day >= @sel_half, 4, 3);

-- ---------------------------------------------------------------------------------------------
-- Administered semesters
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokytojai_admin_semester (MokytojoID, SemestroID) VALUES (4, 2), (4, 3), (4, 4);

-- ---------------------------------------------------------------------------------------------
-- A non-formal history course of 8a with one consultation
-- ---------------------------------------------------------------------------------------------

INSERT INTO dienynai (SemestrasID, MokytojoID, TikslineKlase, DisciplinaID, LygisID, KlasesGrupesList, UzsiemimoTipasID)
SELECT k.SemestrasID, 3, 8, 4, 0, CONCAT('K', k.ID), 3
FROM am_sem_klases k
JOIN am_sem s ON s.ID = k.SemestrasID
WHERE s.MetaiID = 2 AND k.Klase = 8 AND k.Pavadinimas = 'a'
ORDER BY k.SemestrasID;

INSERT INTO pam_faktas (SemestrasID, Data, EilesNr, Pradzia, Pabaiga, MokytojoID, TikslineKlase, DisciplinaID,
                        LygisID, UzsiemimoTipasID)
SELECT @sel_lesson_sem, @sel_lesson_day, l.ID, l.Pradzia, l.Pabaiga, 3, 8, 4, 0, 2
FROM am_sem_pamokulaikas l
WHERE l.SemestrasID = @sel_lesson_sem AND l.EilesNr = 7;
SET @sel_lesson = LAST_INSERT_ID();

INSERT INTO pam_faktas_klasesgrupes (PamokosID, Klase, RecID, RecTikslineKlase, RecPavadinimas)
SELECT @sel_lesson, 1, k.ID, k.Klase, k.Pavadinimas
FROM am_sem_klases k
WHERE k.SemestrasID = @sel_lesson_sem AND k.Klase = 8 AND k.Pavadinimas = 'a';
SET @sel_lesson_class = LAST_INSERT_ID();

INSERT INTO pam_faktas_mokiniai (PamokosID, MokinioID, IkeltasSuKlGrID)
SELECT @sel_lesson, km.MokinioID, @sel_lesson_class
FROM pam_faktas_klasesgrupes kg
JOIN am_sem_klases_mokiniai km ON km.KlasesID = kg.RecID
WHERE kg.ID = @sel_lesson_class
ORDER BY km.MokinioID;

INSERT INTO pam_faktas_temos (PamokosID, Tema) VALUES (@sel_lesson, 'Konsultacija: Lietuvos Didžioji Kunigaikštystė');

-- ---------------------------------------------------------------------------------------------
-- Grade types sharing a name
-- ---------------------------------------------------------------------------------------------

INSERT INTO pazymiai_tipai (Pavadinimas, Tipas) VALUES ('Įskaita', 'S');
INSERT INTO pazymiai_tipai (Pavadinimas, Tipas) VALUES ('Įskaita', 'M');
INSERT INTO pazymiai_tipai_klases_disc (PazymiaiTipaiID, TikslineKlase, DisciplinosID)
SELECT ID, 8, 4 FROM pazymiai_tipai WHERE Pavadinimas = 'Įskaita' ORDER BY ID;

-- ---------------------------------------------------------------------------------------------
-- Grading systems: one for the primary grades only, one no longer used
-- ---------------------------------------------------------------------------------------------

INSERT INTO vertinimo_sistemos (Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama)
VALUES ('', 'Pradinio ugdymo pasiekimų lygiai', 'Sarasas', 1, 1);
SET @sel_primary = LAST_INSERT_ID();
INSERT INTO vertinimo_sistemos_reiksmes (SistemosID, EilesNr, Reiksme) VALUES
    (@sel_primary, 1, 'nepatenkinamas'), (@sel_primary, 2, 'patenkinamas'),
    (@sel_primary, 3, 'pagrindinis'), (@sel_primary, 4, 'aukštesnysis');
INSERT INTO vertinimo_sistemos_tk (SistemosID, TikslineKlase) VALUES
    (@sel_primary, 1), (@sel_primary, 2), (@sel_primary, 3), (@sel_primary, 4);

INSERT INTO vertinimo_sistemos (Trumpinys, Pavadinimas, Tipas, Zingsnis, Naudojama)
VALUES ('5b', 'Penkiabalė sistema', 'Skaitinis', 1, 0);
INSERT INTO vertinimo_sistemos_tk (SistemosID, TikslineKlase) VALUES (LAST_INSERT_ID(), NULL);

-- ---------------------------------------------------------------------------------------------
-- An informatics group of grade 8 without a teacher
-- ---------------------------------------------------------------------------------------------

INSERT INTO mokiniai_grupes (SemestrasID, TikslineKlase, Pavadinimas)
SELECT ID, 8, 'informatikos gr.' FROM am_sem WHERE MetaiID = 2 ORDER BY ID;
INSERT INTO mokiniai_grupes_disc (GrupesID, DisciplinosID, LygisID)
SELECT ID, 6, 1 FROM mokiniai_grupes WHERE Pavadinimas = 'informatikos gr.' ORDER BY ID;
INSERT INTO mokiniai_grupes_sar (GrupesID, MokinioID, EilesNr)
SELECT g.ID, m.ID, m.ID
FROM mokiniai_grupes g
JOIN mokiniai m ON m.ID BETWEEN 18 AND 21
WHERE g.Pavadinimas = 'informatikos gr.'
ORDER BY g.ID, m.ID;
