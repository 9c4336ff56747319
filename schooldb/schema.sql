-- The school database as the class-register client expects it: every table its statements read
-- or write, with the keys those statements rely on, and the rows that must exist in any school
-- (settings row 1, level 0, room 0, the database version, the counter row). Loaded into an empty
-- database with the mariadb command-line client; every routines*.sql and every demo*.sql follow.
--
-- Conventions:
--   * utf8mb3 / utf8mb3_general_ci everywhere: the client talks "SET NAMES 'utf8'" and one of its
--     statements puts "COLLATE utf8_general_ci" next to column values.
--   * IDs are signed INT: statements compute -(ID + 1) and subtract days from them.
--   * Flags are TINYINT 0/1; a target class (school grade) is 1..13, 0 = none.
--   * Several statements name columns without a table alias; a column name is therefore never
--     repeated on a table that such a statement joins (e.g. only params has DaysToEditLessons,
--     pam_faktas_mokiniai_elgesys has no ID, pam_faktas_temos has no Data, am_sem has neither
--     SemestrasID nor MokytojoID, only pam_faktas_mokiniai has DalyvavimoTipasID and
--     Pazymys_Value among the tables the grade book joins to it).
--   * Stored colours (Spalva) are INT UNSIGNED: a 32-bit number with the alpha byte on top.
--   * Text columns are at least as wide as the edits that fill them; under the server's strict
--     mode a longer value fails its statement instead of being stored cut.
--   * The timetable's permanent marker is the date '0001-01-01': a validity column holding it
--     has no date of its own.
--   * Columns added after a table's first use are NULL or have a default, so that inserts naming
--     only the earlier columns keep working.

SET NAMES utf8mb3;
SET @schema_saved_sql_mode = @@SESSION.sql_mode;
-- Level 0 is a real row with ID 0 in an AUTO_INCREMENT column.
SET SESSION sql_mode = CONCAT(@@SESSION.sql_mode, ',NO_AUTO_VALUE_ON_ZERO');

-- ---------------------------------------------------------------------------------------------
-- School settings and version
-- ---------------------------------------------------------------------------------------------

-- Exactly one row, ID 1: statements read "FROM params LIMIT 1" without a condition.
CREATE TABLE params (
    ID INT NOT NULL PRIMARY KEY,
    -- Names of the target classes 1..13 ('' = shown as its two-digit number) and their use
    -- flags (1 = in use; anything else, 2 by convention, = not used).
    Kl_01 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_02 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_03 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_04 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_05 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_06 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_07 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_08 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_09 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_10 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_11 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_12 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_13 VARCHAR(30) NOT NULL DEFAULT '',
    Kl_01_Use TINYINT NOT NULL DEFAULT 1,
    Kl_02_Use TINYINT NOT NULL DEFAULT 1,
    Kl_03_Use TINYINT NOT NULL DEFAULT 1,
    Kl_04_Use TINYINT NOT NULL DEFAULT 1,
    Kl_05_Use TINYINT NOT NULL DEFAULT 1,
    Kl_06_Use TINYINT NOT NULL DEFAULT 1,
    Kl_07_Use TINYINT NOT NULL DEFAULT 1,
    Kl_08_Use TINYINT NOT NULL DEFAULT 1,
    Kl_09_Use TINYINT NOT NULL DEFAULT 1,
    Kl_10_Use TINYINT NOT NULL DEFAULT 1,
    Kl_11_Use TINYINT NOT NULL DEFAULT 1,
    Kl_12_Use TINYINT NOT NULL DEFAULT 1,
    Kl_13_Use TINYINT NOT NULL DEFAULT 1,
    -- Lessons may be opened this many days before and after today; 0 = no limit.
    DaysToEditLessons INT NOT NULL DEFAULT 0,
    -- Report service address and the school's web address; '' or '0' = not set.
    WSDLAdresas VARCHAR(255) NOT NULL DEFAULT '',
    WebAddress VARCHAR(255) NOT NULL DEFAULT '',
    -- File store account (password scrambled by the client) and folder prefixes, to which
    -- object names are appended without a separator.
    FTPVartVardas VARCHAR(100) NOT NULL DEFAULT '',
    FTPVartSlaptazodis VARCHAR(255) NOT NULL DEFAULT '',
    FTPAdresas VARCHAR(255) NOT NULL DEFAULT '',
    FTPAdresasPamDuom VARCHAR(255) NOT NULL DEFAULT '',
    FTPAdresasMokinioIkelimai VARCHAR(255) NOT NULL DEFAULT '',
    -- Password expiry for teachers (a teacher's own mokytojai.PassChangeUse overrides the flag).
    PassChangeUseMokytojai TINYINT NOT NULL DEFAULT 0,
    PassChangeAfterDays INT NOT NULL DEFAULT 90,
    AllowPavadavimai TINYINT NOT NULL DEFAULT 0,
    CONSTRAINT params_single_row CHECK (ID = 1)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

INSERT INTO params (ID) VALUES (1);

-- The client refuses to work unless the version it was built for is listed here.
CREATE TABLE dbversions (
    VersionNumber INT NOT NULL PRIMARY KEY,
    Idiegta DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

INSERT INTO dbversions (VersionNumber) VALUES (399);

-- ---------------------------------------------------------------------------------------------
-- People
-- ---------------------------------------------------------------------------------------------

CREATE TABLE mokytojai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavarde VARCHAR(100) NOT NULL DEFAULT '',
    Vardas VARCHAR(100) NOT NULL DEFAULT '',
    -- Short name; also the login name.
    Trumpinys VARCHAR(30) NOT NULL DEFAULT '',
    Aktyvus TINYINT NOT NULL DEFAULT 1,
    Admin TINYINT NOT NULL DEFAULT 0,
    -- HASH_OF_PASS(password, 2)
    Slaptazodis VARCHAR(128) NOT NULL DEFAULT '',
    -- NULL: the school's params.PassChangeUseMokytojai applies.
    PassChangeUse TINYINT NULL DEFAULT NULL,
    -- NULL: never changed (counts as 0001-01-01).
    PassChangeLastChange DATETIME NULL DEFAULT NULL,
    -- Flipped by every UPDATE so that it always changes a row.
    Dummy TINYINT NOT NULL DEFAULT 0,
    KEY mokytojai_login (Trumpinys)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE mokiniai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavarde VARCHAR(100) NOT NULL DEFAULT '',
    Vardas VARCHAR(100) NOT NULL DEFAULT '',
    -- The student's code; lessons can add a student by it.
    MokinioKodas VARCHAR(30) NOT NULL DEFAULT '',
    -- 'Mokinys' = an enrolled student.
    Tipas VARCHAR(20) NOT NULL DEFAULT 'Mokinys',
    -- Contacts: the client allows 50 characters for phones and 60 for e-mails; the columns are
    -- wider so that longer values entered elsewhere survive.
    TelefonoNrMob VARCHAR(100) NOT NULL DEFAULT '',
    TelefonoNrNamu VARCHAR(100) NOT NULL DEFAULT '',
    EPastas VARCHAR(100) NOT NULL DEFAULT '',
    MamaTelefonoNrMob VARCHAR(100) NOT NULL DEFAULT '',
    MamaTelefonoNrDarbo VARCHAR(100) NOT NULL DEFAULT '',
    MamaEPastas VARCHAR(100) NOT NULL DEFAULT '',
    TevasTelefonoNrMob VARCHAR(100) NOT NULL DEFAULT '',
    TevasTelefonoNrDarbo VARCHAR(100) NOT NULL DEFAULT '',
    TevasEPastas VARCHAR(100) NOT NULL DEFAULT '',
    -- Object name of the photo in the file store's root folder; '' or '0' = none.
    NuotraukosPavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    GimimoData DATE NULL DEFAULT NULL,
    -- The document by which the student left the school (mokiniai_dokumentai.ID); NULL = has not left.
    IsvykimoDokID INT NULL DEFAULT NULL,
    KEY mokiniai_kodas (MokinioKodas)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Days on which a student, or a student's parents, visited the school's web pages.
-- Arrival and leaving documents of students; the lesson sheets show the date a student left.
CREATE TABLE mokiniai_dokumentai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokinioID INT NOT NULL,
    AtvykimoIsvykimoData DATE NOT NULL,
    Pastaba VARCHAR(255) NOT NULL DEFAULT '',
    KEY mokiniai_dokumentai_mokinys (MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE web_mokiniu_lankomumas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokinioID INT NOT NULL,
    Data DATETIME NOT NULL,
    KEY web_mokiniu_lankomumas_mokinys (MokinioID, Data)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE web_tevu_lankomumas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokinioID INT NOT NULL,
    Data DATETIME NOT NULL,
    KEY web_tevu_lankomumas_mokinys (MokinioID, Data)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- School years, semesters, lesson slots, timetables
-- ---------------------------------------------------------------------------------------------

CREATE TABLE am (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE am_sem (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MetaiID INT NOT NULL,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    DataNuo DATE NOT NULL,
    DataIki DATE NOT NULL,
    -- A locked semester takes no new or changed lessons.
    ArUzrakintas TINYINT(1) NOT NULL DEFAULT 0,
    KEY am_sem_metai (MetaiID),
    KEY am_sem_datos (DataNuo, DataIki)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Teachers listed here see only the semesters listed for them; everyone else sees all.
CREATE TABLE mokytojai_admin_semester (
    MokytojoID INT NOT NULL,
    SemestroID INT NOT NULL,
    PRIMARY KEY (MokytojoID, SemestroID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Lesson slots of a semester; pam_faktas.EilesNr holds the ID of a row here.
CREATE TABLE am_sem_pamokulaikas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    EilesNr INT NOT NULL,
    Pradzia TIME NOT NULL,
    Pabaiga TIME NOT NULL,
    UNIQUE KEY am_sem_pamokulaikas_eile (SemestrasID, EilesNr)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE am_sem_tvark (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    GaliojaNuo DATE NOT NULL,
    GaliojaIki DATE NOT NULL,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    ArUzrakintas TINYINT(1) NOT NULL DEFAULT 0,
    ArAktyvus TINYINT(1) NOT NULL DEFAULT 1,
    KEY am_sem_tvark_semestras (SemestrasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Rooms. Row 0 is "no room": entries without a room carry it, and the lesson calendar joins every
-- entry to its room. Its name is empty, so a calendar item shows no room for it.
CREATE TABLE patalpos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

INSERT INTO patalpos (ID, Pavadinimas) VALUES (0, '');

-- A subject object: one semester's target class, discipline, level and lesson type, shared by
-- every teacher of it. At most one row for the five values: inserts rely on the key with
-- "ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID)". No MokytojoID, KlasesID or GrupesID: the
-- weekly-plan list names those columns unqualified beside this table.
CREATE TABLE am_sem_tvarkobj (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    UzsiemimoTipasID INT NOT NULL,
    ValanduSkc DECIMAL(6, 1) NOT NULL DEFAULT 0,
    UNIQUE KEY am_sem_tvarkobj_dalykas (SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A timetable cell: one subject object in one lesson slot (PamokosNr = am_sem_pamokulaikas.ID) on
-- one day of the 14-day cycle (SavaitesDiena 1..14). Writers insert the four key columns with
-- "ON DUPLICATE KEY UPDATE ID = LAST_INSERT_ID(ID)" and so reuse an existing cell; its validity
-- is never written, so a new cell is permanent. Times NULL = the slot's.
CREATE TABLE am_sem_tvark_det (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TvarkID INT NOT NULL,
    SavaitesDiena TINYINT NOT NULL,
    PamokosNr INT NOT NULL,
    TvarkObjID INT NOT NULL,
    Pradzia TIME NULL DEFAULT NULL,
    Pabaiga TIME NULL DEFAULT NULL,
    GaliojaNuo DATE NOT NULL DEFAULT '0001-01-01',
    GaliojaIki DATE NOT NULL DEFAULT '0001-01-01',
    UNIQUE KEY am_sem_tvark_det_langelis (TvarkID, SavaitesDiena, PamokosNr, TvarkObjID),
    KEY am_sem_tvark_det_objektas (TvarkObjID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A timetable entry: a teacher with one class ('K' + am_sem_klases.ID, KlasesID set) or one
-- group ('G' + mokiniai_grupes.ID, GrupesID set) in a cell, in a room (0 = none). Validity
-- defaults to the permanent marker and the lock to 0, as new entries are written without them.
-- The unique key lets a calendar move that lands on the moved entry's own key update it in place
-- and refuses a second identical entry. PavaduojaKlasmoktID: the entry this one substitutes.
CREATE TABLE am_sem_tvark_det_klasmokt (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TvarkDetID INT NOT NULL,
    MokytojoID INT NOT NULL,
    PatalposID INT NOT NULL DEFAULT 0,
    KlasesGrupesID VARCHAR(20) NOT NULL,
    KlasesID INT NULL DEFAULT NULL,
    GrupesID INT NULL DEFAULT NULL,
    GaliojaNuo DATE NOT NULL DEFAULT '0001-01-01',
    GaliojaIki DATE NOT NULL DEFAULT '0001-01-01',
    Pradzia TIME NULL DEFAULT NULL,
    Pabaiga TIME NULL DEFAULT NULL,
    ArUzrakintas TINYINT NOT NULL DEFAULT 0,
    PavaduojaKlasmoktID INT NULL DEFAULT NULL,
    UNIQUE KEY am_sem_tvark_det_klasmokt_irasas (TvarkDetID, MokytojoID, KlasesGrupesID, GaliojaNuo, GaliojaIki),
    KEY am_sem_tvark_det_klasmokt_mokytojas (MokytojoID),
    KEY am_sem_tvark_det_klasmokt_klase (KlasesID),
    KEY am_sem_tvark_det_klasmokt_grupe (GrupesID),
    KEY am_sem_tvark_det_klasmokt_pavaduoja (PavaduojaKlasmoktID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Classes and groups of a semester
-- ---------------------------------------------------------------------------------------------

CREATE TABLE am_sem_klases (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    -- Target class (school grade) 1..13.
    Klase TINYINT NOT NULL,
    Pavadinimas VARCHAR(50) NOT NULL DEFAULT '',
    -- Class teacher; NULL = none.
    MokytojoID INT NULL DEFAULT NULL,
    KEY am_sem_klases_semestras (SemestrasID, Klase),
    KEY am_sem_klases_aukletojas (MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE am_sem_klases_mokiniai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    KlasesID INT NOT NULL,
    MokinioID INT NOT NULL,
    SemestrasID INT NOT NULL,
    -- Number of the student in the class list.
    EilesNr INT NOT NULL DEFAULT 0,
    UNIQUE KEY am_sem_klases_mokiniai_narys (KlasesID, MokinioID),
    KEY am_sem_klases_mokiniai_mokinys (MokinioID, SemestrasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE mokiniai_grupes (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    -- The group's place in a modular discipline (up_am_dgr_disc* below); NULL = none.
    UpDiscJunginysID INT NULL DEFAULT NULL,
    UpDiscKlasesID INT NULL DEFAULT NULL,
    UpDiscSrautasID INT NULL DEFAULT NULL,
    KEY mokiniai_grupes_semestras (SemestrasID, TikslineKlase)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Members of a student group.
CREATE TABLE mokiniai_grupes_sar (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    GrupesID INT NOT NULL,
    MokinioID INT NOT NULL,
    EilesNr INT NOT NULL DEFAULT 0,
    UNIQUE KEY mokiniai_grupes_sar_narys (GrupesID, MokinioID),
    KEY mokiniai_grupes_sar_mokinys (MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE mokiniai_grupes_mokytojai (
    GrupesID INT NOT NULL,
    MokytojoID INT NOT NULL,
    PRIMARY KEY (GrupesID, MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Disciplines (and levels) a group is taught.
CREATE TABLE mokiniai_grupes_disc (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    GrupesID INT NOT NULL,
    DisciplinosID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    UNIQUE KEY mokiniai_grupes_disc_grupe (GrupesID, DisciplinosID, LygisID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Class-teacher rights over other classes or groups; KlGrID is 'K<class ID>' or 'G<group ID>'.
CREATE TABLE mokytojai_privilegijos_grupes (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokytojoID INT NOT NULL,
    KlasesID INT NULL DEFAULT NULL,
    GrupesID INT NULL DEFAULT NULL,
    KlGrID VARCHAR(20) NOT NULL DEFAULT '',
    -- 1 = may write the administration note of the class's or group's lessons.
    AllowCommentLesson TINYINT NOT NULL DEFAULT 0,
    KEY mokytojai_privilegijos_grupes_mokytojas (MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Modular disciplines: a discipline (up_am_dgr_disc) is taught to class sets
-- (up_am_dgr_disc_klases, whose parent is the discipline), which may be joined
-- (up_am_dgr_disc_kljung with its list of class sets); a group reaches its discipline through
-- one of the three mokiniai_grupes.UpDisc* columns. up_am_dgr_disc_intgr lists the disciplines
-- whose evaluations may be merged with another's.
CREATE TABLE up_am_dgr_disc (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE up_am_dgr_disc_klases (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ParentID INT NOT NULL,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    KEY up_am_dgr_disc_klases_disc (ParentID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE up_am_dgr_disc_kljung (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE up_am_dgr_disc_kljung_list (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    ParentID INT NOT NULL,
    PriskKlasesID INT NOT NULL,
    UNIQUE KEY up_am_dgr_disc_kljung_list_narys (ParentID, PriskKlasesID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE up_am_dgr_disc_intgr (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    DiscID1 INT NOT NULL,
    DiscID2 INT NOT NULL,
    UNIQUE KEY up_am_dgr_disc_intgr_pora (DiscID1, DiscID2)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Disciplines, levels, lesson types, registers
-- ---------------------------------------------------------------------------------------------

CREATE TABLE disciplinos_grupes (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE disciplinos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Pavadinimas2 VARCHAR(255) NOT NULL DEFAULT '',
    Kodas VARCHAR(30) NOT NULL DEFAULT '',
    Trumpinys VARCHAR(30) NOT NULL DEFAULT '',
    -- NULL = a discipline without a group.
    GrupesID INT NULL DEFAULT NULL,
    Naudojama TINYINT NOT NULL DEFAULT 1,
    KEY disciplinos_grupe (GrupesID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Row 0 is the general level, which every list offers first.
CREATE TABLE disciplinos_lygiai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

INSERT INTO disciplinos_lygiai (ID, Pavadinimas) VALUES (0, '');

-- Lesson types; the one with Pagrindinis = 1 is the default of a new lesson.
CREATE TABLE disciplinos_tipai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    -- Sort key of the lists.
    Tipas INT NOT NULL DEFAULT 0,
    Pagrindinis TINYINT NOT NULL DEFAULT 0,
    -- Colour of the type's lessons in the grade book; 0 = black.
    Spalva INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A teacher's register; KlasesGrupesList holds 'K<class ID>' or 'G<group ID>' items,
-- comma-separated (most statements read the first item only). Pavadinimas: the register's own
-- name, '' = none (shown as the discipline's).
CREATE TABLE dienynai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    SemestrasID INT NOT NULL,
    MokytojoID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    KlasesGrupesList VARCHAR(255) NOT NULL DEFAULT '',
    UzsiemimoTipasID INT NOT NULL,
    KEY dienynai_mokytojas (MokytojoID, SemestrasID),
    -- The lesson calendar finds an entry's or a lesson's register of the teacher by its discipline.
    KEY dienynai_mokytojo_dalykas (MokytojoID, SemestrasID, DisciplinaID),
    KEY dienynai_semestras (SemestrasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Grading systems, grade types, events, attendance types
-- ---------------------------------------------------------------------------------------------

CREATE TABLE vertinimo_sistemos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Trumpinys VARCHAR(30) NOT NULL DEFAULT '',
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    -- 'Skaitinis' = numeric values; anything else = a list of named values.
    Tipas VARCHAR(20) NOT NULL DEFAULT 'Skaitinis',
    -- Step between numeric values; 1 = whole numbers.
    Zingsnis DECIMAL(6, 2) NOT NULL DEFAULT 1.00,
    Naudojama TINYINT NOT NULL DEFAULT 1,
    -- 1 = a main system of its kind; GET_PAGR_VERT_SIST_ID picks among these.
    Pagrindine TINYINT NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- The values of a grading system in their order. A grade stores the ID of a list value; a numeric
-- value is stored as its number (the client codes it as value * 100 + 1000000), so list value
-- IDs stay below 1000000.
CREATE TABLE vertinimo_sistemos_reiksmes (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SistemosID INT NOT NULL,
    EilesNr INT NOT NULL DEFAULT 0,
    Reiksme VARCHAR(30) NOT NULL,
    -- The number of a numeric value; NULL for a list value.
    Skaitine DECIMAL(6, 2) NULL DEFAULT NULL,
    UNIQUE KEY vertinimo_sistemos_reiksmes_reiksme (SistemosID, Reiksme)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Target classes a grading system is offered for; TikslineKlase NULL = every class.
CREATE TABLE vertinimo_sistemos_tk (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SistemosID INT NOT NULL,
    TikslineKlase TINYINT NULL DEFAULT NULL,
    KEY vertinimo_sistemos_tk_sistema (SistemosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Named intervals of a grading system's values (InterNuo..InterIki, both included), from which the
-- verbal averages are read; intervals of one system must not overlap for those.
CREATE TABLE vertinimo_sistemos_intv (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    VertSistID INT NOT NULL,
    SIntervalas VARCHAR(100) NOT NULL DEFAULT '',
    InterNuo DECIMAL(6, 2) NOT NULL,
    InterIki DECIMAL(6, 2) NOT NULL,
    KEY vertinimo_sistemos_intv_sistema (VertSistID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Types of term and annual evaluations; Tipas 'S' = semester, 'M' = annual. Svertinis 1 = a
-- weighted type, whose weight for a target class and discipline is in pazymiai_tipai_kl_disc_svertai.
CREATE TABLE pazymiai_tipai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    Tipas VARCHAR(5) NOT NULL DEFAULT '',
    Svertinis TINYINT NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pazymiai_tipai_klases_disc (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PazymiaiTipaiID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinosID INT NOT NULL,
    UNIQUE KEY pazymiai_tipai_klases_disc_tipas (PazymiaiTipaiID, TikslineKlase, DisciplinosID),
    KEY pazymiai_tipai_klases_disc_disc (TikslineKlase, DisciplinosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- The weight (Koef, whole percent) of a weighted grade type for one pazymiai_tipai_klases_disc row.
CREATE TABLE pazymiai_tipai_kl_disc_svertai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PtKlDiscID INT NOT NULL,
    Koef INT NOT NULL DEFAULT 0,
    UNIQUE KEY pazymiai_tipai_kl_disc_svertai_tipas (PtKlDiscID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Student events; Tipas 'Elgesys' = behaviour marks (BaluSkc < 0 penalty, >= 0 encouragement).
CREATE TABLE ivykiai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    Trumpinys VARCHAR(30) NOT NULL DEFAULT '',
    BaluSkc INT NOT NULL DEFAULT 0,
    Uzduotis VARCHAR(255) NOT NULL DEFAULT '',
    Tipas VARCHAR(30) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Occurrences of an event type on a date (an incident, an award), with a description.
CREATE TABLE ivykiai_faktas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IvykioID INT NOT NULL,
    IvykioData DATE NOT NULL,
    Aprasymas VARCHAR(1000) NOT NULL DEFAULT '',
    KEY ivykiai_faktas_data (IvykioData)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- An occurrence attached to a student, once per student, with points, a note and the decision
-- (the event type's Uzduotis copied when attached). No ID column; MokinioID appears in no other
-- table that the events statements join, which filter on it unqualified.
CREATE TABLE ivykiai_faktas_mok (
    IvykioFaktoID INT NOT NULL,
    MokinioID INT NOT NULL,
    BaluSkc INT NOT NULL DEFAULT 0,
    ViesumoTipas TINYINT NOT NULL DEFAULT 0,
    Pastaba VARCHAR(1000) NOT NULL DEFAULT '',
    SprendimoData DATETIME NULL DEFAULT NULL,
    Sprendimas VARCHAR(255) NULL DEFAULT NULL,
    SprIvykdytas TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (IvykioFaktoID, MokinioID),
    KEY ivykiai_faktas_mok_mokinys (MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Attendance types: Pagrindinis 1 = a main type; Tipas 'N' = absence, whose non-main types
-- create planned participation, 'D' = present.
CREATE TABLE dalyvavimo_tipai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    Trumpinys VARCHAR(10) NOT NULL DEFAULT '',
    Tipas VARCHAR(5) NOT NULL DEFAULT '',
    Pagrindinis TINYINT NOT NULL DEFAULT 1,
    EilNr INT NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Kinds of justification of an absence; Tipas 'PT' = justified. Spalva colours the absence in the
-- grade book.
CREATE TABLE pateisinimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    Tipas VARCHAR(5) NOT NULL DEFAULT '',
    Spalva INT UNSIGNED NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Lessons
-- ---------------------------------------------------------------------------------------------

CREATE TABLE pam_faktas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    Data DATE NOT NULL,
    -- ID of the slot row (am_sem_pamokulaikas) of the lesson's own semester. NOT NULL: a save
    -- whose slot does not belong to the semester (the sub-select yields NULL) must fail.
    EilesNr INT NOT NULL,
    Pradzia TIME NOT NULL,
    Pabaiga TIME NOT NULL,
    -- The teacher who gives the lesson; PavaduotasID: the teacher whose lesson it is when it is
    -- given as a substitution, NULL otherwise.
    MokytojoID INT NOT NULL,
    PavaduotasID INT NULL DEFAULT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    UzsiemimoTipasID INT NOT NULL,
    -- The teacher's personal note and the administration note; '' or NULL = none.
    AsmPastaba TEXT NULL DEFAULT NULL,
    AdminPastaba TEXT NULL DEFAULT NULL,
    Dummy TINYINT NOT NULL DEFAULT 0,
    KEY pam_faktas_data (Data),
    KEY pam_faktas_semestras (SemestrasID, Data),
    KEY pam_faktas_mokytojas (MokytojoID, Data),
    KEY pam_faktas_pavaduotas (PavaduotasID, Data)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Additional teachers of a lesson, with their own part of its time; NULL times = the lesson's.
CREATE TABLE pam_faktas_papildomi_mokytojai (
    PamokosID INT NOT NULL,
    MokytojoID INT NOT NULL,
    Pradzia TIME NULL DEFAULT NULL,
    Pabaiga TIME NULL DEFAULT NULL,
    PRIMARY KEY (PamokosID, MokytojoID),
    KEY pam_faktas_papildomi_mokytojai_mokytojas (MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Classes (Klase 1) and groups (Klase 0) of a lesson, with the class's or group's grade and name
-- copied at the time it was added.
CREATE TABLE pam_faktas_klasesgrupes (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    Klase TINYINT NOT NULL,
    RecID INT NOT NULL,
    RecTikslineKlase TINYINT NOT NULL DEFAULT 0,
    RecPavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    UNIQUE KEY pam_faktas_klasesgrupes_irasas (PamokosID, Klase, RecID),
    KEY pam_faktas_klasesgrupes_rec (Klase, RecID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_temos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    Tema TEXT NOT NULL,
    KEY pam_faktas_temos_pamoka (PamokosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_temos_uzd (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TemosID INT NOT NULL,
    UzdPavadinimas TEXT NOT NULL,
    KEY pam_faktas_temos_uzd_tema (TemosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Files attached to a lesson's topic and homework: the name shown (the file's own name) and the
-- object's name in the file store's lesson-data folder.
CREATE TABLE pam_faktas_temos_failai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TemosID INT NOT NULL,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Failas VARCHAR(512) NOT NULL DEFAULT '',
    KEY pam_faktas_temos_failai_tema (TemosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_temos_uzd_failai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    UzduotiesID INT NOT NULL,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Failas VARCHAR(512) NOT NULL DEFAULT '',
    KEY pam_faktas_temos_uzd_failai_uzduotis (UzduotiesID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Named links of a lesson's topic (Tipas 'tema') or homework ('uzduotis'). A link is known by its
-- lesson, kind and name: adding one whose name exists replaces that link's address.
CREATE TABLE pam_faktas_nuorodos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    Tipas VARCHAR(20) NOT NULL,
    Pavadinimas VARCHAR(55) NOT NULL,
    Nuoroda VARCHAR(255) NOT NULL DEFAULT '',
    UNIQUE KEY pam_faktas_nuorodos_vardas (PamokosID, Tipas, Pavadinimas)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Participants of a lesson with their attendance and daily grade.
CREATE TABLE pam_faktas_mokiniai (
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    -- The lesson's class-or-group link through which the student came; NULL = added singly (the
    -- lesson sheets name such a student's class from this: NULL gives no class or group).
    IkeltasSuKlGrID INT NULL DEFAULT NULL,
    DalyvavimoTipasID INT NULL DEFAULT NULL,
    -- Daily grade: NULL system = no grade; Pazymys_ListId 0 for a numeric value, else the list
    -- value's ID; Pazymys_Value as shown, with '.' as the decimal point; 'T' = confirmed.
    PazymioSistemaID INT NULL DEFAULT NULL,
    Pazymys_ListId INT NOT NULL DEFAULT 0,
    Pazymys_Skaitinis DECIMAL(8, 2) NULL DEFAULT NULL,
    Pazymys_Value VARCHAR(30) NOT NULL DEFAULT '',
    PazymysPatv CHAR(1) NOT NULL DEFAULT 'N',
    -- The teacher's comment (may hold line breaks).
    Pazymys_Info VARCHAR(1000) NOT NULL DEFAULT '',
    PRIMARY KEY (PamokosID, MokinioID),
    KEY pam_faktas_mokiniai_mokinys (MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Behaviour marks of a student on a lesson. No ID column: a statement selects an unqualified ID
-- from this table joined with ivykiai.
CREATE TABLE pam_faktas_mokiniai_elgesys (
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    IvykioID INT NOT NULL,
    PRIMARY KEY (PamokosID, MokinioID, IvykioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Justifications of a student's absences, by lesson date and slot number (am_sem_pamokulaikas.EilesNr).
CREATE TABLE pam_faktas_numat_pateisinimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokinioID INT NOT NULL,
    PamokosData DATE NOT NULL,
    PamokosEilesNr INT NOT NULL,
    PateisinimoID INT NOT NULL,
    KEY pam_faktas_numat_pateisinimai_mokinys (MokinioID, PamokosData)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Students' work files. A permission lets a student upload work for a lesson within a time
-- window (one row per lesson and student: the all-students insert fails as a whole when one pair
-- has a row). The uploads themselves are written by the students' own clients; the teacher's
-- corrected works go back the same way. Objects lie in the file store's student-uploads folder.
CREATE TABLE pam_faktas_mokiniai_ftp_allow (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    Allow TINYINT NOT NULL DEFAULT 1,
    FTPIkelimasNuo DATETIME NOT NULL,
    FTPIkelimasIki DATETIME NOT NULL,
    UNIQUE KEY pam_faktas_mokiniai_ftp_allow_pora (PamokosID, MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_mokiniai_ftp (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    FailoVardas VARCHAR(255) NOT NULL DEFAULT '',
    FailoFTPVardas VARCHAR(512) NOT NULL DEFAULT '',
    FTPIkelimoData DATETIME NOT NULL,
    KEY pam_faktas_mokiniai_ftp_pamoka (PamokosID, MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    FailoVardas VARCHAR(255) NOT NULL DEFAULT '',
    FailoFTPVardas VARCHAR(512) NOT NULL DEFAULT '',
    FTPIkelimoData DATETIME NOT NULL,
    KEY pam_faktas_mokiniai_ftp_mokytojo_istaisyti_darbai_pamoka (PamokosID, MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Integration groups of lessons taught together; a lesson belongs to at most one.
CREATE TABLE pam_faktas_integr_sar (
    IntegrID INT NOT NULL,
    PamokosID INT NOT NULL PRIMARY KEY,
    KEY pam_faktas_integr_sar_grupe (IntegrID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Term and annual evaluations of a student for one subject of a semester.
CREATE TABLE am_sem_klases_mokiniai_paz (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokinioID INT NOT NULL,
    SemestrasID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    UzsiemimoTipasID INT NOT NULL,
    PazymioTipasID INT NOT NULL,
    PazymioSistemaID INT NOT NULL,
    Pazymys_ListId INT NOT NULL DEFAULT 0,
    Pazymys_Skaitinis DECIMAL(8, 2) NULL DEFAULT NULL,
    Pazymys_Value VARCHAR(30) NOT NULL DEFAULT '',
    PazymysPatv CHAR(1) NOT NULL DEFAULT 'N',
    -- Who wrote it last, and when.
    MokytojoID INT NOT NULL DEFAULT 0,
    Keista DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    UNIQUE KEY am_sem_klases_mokiniai_paz_dalykas
        (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Planned participation (absences known in advance)
-- ---------------------------------------------------------------------------------------------

CREATE TABLE numat_dalyvavimas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    DataNuo DATE NOT NULL,
    DataIki DATE NOT NULL,
    DalyvavimoTipasID INT NOT NULL,
    IsakymoNumeris VARCHAR(255) NOT NULL DEFAULT '',
    Pastaba VARCHAR(1000) NOT NULL DEFAULT '',
    -- 1 = made automatically from a student's first lesson of the day.
    CreatedOnFirstLesson TINYINT NOT NULL DEFAULT 0,
    KEY numat_dalyvavimas_datos (DataNuo, DataIki)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE numat_dalyvavimas_mok_sar (
    NumatDalID INT NOT NULL,
    MokinioID INT NOT NULL,
    PRIMARY KEY (NumatDalID, MokinioID),
    KEY numat_dalyvavimas_mok_sar_mokinys (MokinioID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- An entry with rows here applies to these disciplines only.
CREATE TABLE numat_dalyvavimas_disc_sar (
    NumatDalID INT NOT NULL,
    DisciplinosID INT NOT NULL,
    PRIMARY KEY (NumatDalID, DisciplinosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Thematic plans: topics of a subject object and teachers' weekly plans
-- ---------------------------------------------------------------------------------------------

-- Plan topics of a subject object, numbered by EilesNr; hours with one decimal. No TikslineKlase,
-- DisciplinaID, LygisID or UzsiemimoTipasID: the topic list names those unqualified beside
-- am_sem_tvarkobj.
CREATE TABLE am_sem_tvarkobj_temos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TvarkObjID INT NOT NULL,
    EilesNr INT NOT NULL DEFAULT 0,
    Pavadinimas TEXT NOT NULL,
    UzduotiesPavadinimas TEXT NOT NULL,
    ValanduSkc DECIMAL(5, 1) NOT NULL DEFAULT 0,
    KEY am_sem_tvarkobj_temos_objektas (TvarkObjID, EilesNr)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A teacher's weekly (short-term) plan for a subject object and one class (KlasesGrupesID 'K..',
-- KlasesID) or group ('G..', GrupesID). Approved by an administrator outside the client. No unique
-- key beyond ID: every new plan is a row of its own (SavaitesEilNr is always written as 1).
CREATE TABLE am_sem_tvarkobj_trump_pasiekimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TvarkObjID INT NOT NULL,
    SavaitesEilNr INT NOT NULL DEFAULT 1,
    MokymosiPasiekimai VARCHAR(1024) NOT NULL DEFAULT '',
    Pastaba VARCHAR(512) NOT NULL DEFAULT '',
    SavPradzia DATE NOT NULL,
    SavPabaiga DATE NOT NULL,
    MokytojoID INT NOT NULL,
    KlasesGrupesID VARCHAR(20) NOT NULL DEFAULT '',
    KlasesID INT NULL DEFAULT NULL,
    GrupesID INT NULL DEFAULT NULL,
    AdminPastaba VARCHAR(1024) NOT NULL DEFAULT '',
    AdminPatvirtinta TINYINT NOT NULL DEFAULT 0,
    AdminPatvData DATE NULL DEFAULT NULL,
    KEY am_sem_tvarkobj_trump_pasiekimai_objektas (TvarkObjID, MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Plan topics a weekly plan covers; a topic is linked to a plan once.
CREATE TABLE am_sem_tvarkobj_temu_ir_trump_pasiekimu_susiejimas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    TrumpPasiekID INT NOT NULL,
    TemosID INT NOT NULL,
    UNIQUE KEY am_sem_tvarkobj_susiejimas_pora (TrumpPasiekID, TemosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Tests (written assessments) and the days banned for them
-- ---------------------------------------------------------------------------------------------

-- A test of a class (ArKlase 1, KlasesGrupesID = am_sem_klases.ID) or group (ArKlase 0,
-- mokiniai_grupes.ID) on a day.
CREATE TABLE kontrolinis_darbas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    IvedimoData DATETIME NOT NULL,
    KontrolinioData DATE NOT NULL,
    MokytojoID INT NOT NULL,
    DisciplinosID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    ArKlase TINYINT NOT NULL,
    KlasesGrupesID INT NOT NULL,
    Komentaras TEXT NOT NULL DEFAULT '',
    KEY kontrolinis_darbas_data (KontrolinioData),
    KEY kontrolinis_darbas_klgr (ArKlase, KlasesGrupesID),
    KEY kontrolinis_darbas_mokytojas (MokytojoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A day banned for tests; banning it again yields the existing row. No MokytojoID (the teacher's
-- tests are listed with this table joined and the teacher unqualified).
CREATE TABLE kontrolinis_darbas_draudimas (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    DraudimoData DATE NOT NULL,
    UNIQUE KEY kontrolinis_darbas_draudimas_diena (DraudimoData)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Internal messages and announcements
-- ---------------------------------------------------------------------------------------------

-- A message from a teacher (SiuntejasID), a student (SiuntejasMokinioID) or a student's parents
-- (SiuntejasTevuID, the child's ID); GaliojaNuo..GaliojaIki (NULL = open) bound a poll's answers.
-- Deleting a message removes everything that belongs to it (the foreign keys below).
CREATE TABLE pranesimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SukurimoData DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    Pranesimas TEXT NOT NULL DEFAULT '',
    SiuntejasID INT NULL DEFAULT NULL,
    SiuntejasMokinioID INT NULL DEFAULT NULL,
    SiuntejasTevuID INT NULL DEFAULT NULL,
    GaliojaNuo DATETIME NULL DEFAULT NULL,
    GaliojaIki DATETIME NULL DEFAULT NULL,
    KEY pranesimai_siuntejas (SiuntejasID, SukurimoData)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- One row per message, addressed person and kind (GavejoTipas 'mokytojas', 'mokinys' or 'tevai';
-- for 'tevai' GavejoID is the child's). A new row is unread (ArNaujas 1). AtsakymoID and
-- AtsakymoKomentaras hold the recipient's answer to a poll.
CREATE TABLE pranesimai_gavejai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PranesimoID INT NOT NULL,
    GavejoID INT NOT NULL,
    GavejoTipas VARCHAR(20) NOT NULL,
    ArNaujas TINYINT NOT NULL DEFAULT 1,
    GavejuGrupesAsmensTipas VARCHAR(20) NOT NULL DEFAULT '',
    GavejuGrupesTipas VARCHAR(20) NOT NULL DEFAULT '',
    GavejuGrupesID INT NOT NULL DEFAULT 0,
    GavejuGrupesPavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    AtsakymoID INT NULL DEFAULT NULL,
    AtsakymoKomentaras TEXT NULL DEFAULT NULL,
    KEY pranesimai_gavejai_gavejas (GavejoID, GavejoTipas, ArNaujas),
    CONSTRAINT pranesimai_gavejai_pranesimas FOREIGN KEY (PranesimoID) REFERENCES pranesimai (ID)
        ON DELETE CASCADE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Attachments of a message: the file's name and the object's name in the file store's root folder.
CREATE TABLE pranesimai_failai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PranesimoID INT NOT NULL,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Failas VARCHAR(512) NOT NULL DEFAULT '',
    CONSTRAINT pranesimai_failai_pranesimas FOREIGN KEY (PranesimoID) REFERENCES pranesimai (ID)
        ON DELETE CASCADE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- The answer variants of a poll (written by the school's other clients).
CREATE TABLE pranesimai_atsakymu_variantai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PranesimoID INT NOT NULL,
    Atsakymas VARCHAR(255) NOT NULL DEFAULT '',
    CONSTRAINT pranesimai_atsakymu_variantai_pranesimas FOREIGN KEY (PranesimoID) REFERENCES pranesimai (ID)
        ON DELETE CASCADE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- The consent form of an event attached to a message: one per message.
CREATE TABLE pranesimai_ataskaitos_forma (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PranesimoID INT NOT NULL,
    RenginioData DATETIME NULL DEFAULT NULL,
    IsvykimoDataIrLaikas DATETIME NULL DEFAULT NULL,
    GrizimoDataIrLaikas DATETIME NULL DEFAULT NULL,
    Pavadinimas VARCHAR(45) NOT NULL DEFAULT '',
    Tikslai VARCHAR(255) NOT NULL DEFAULT '',
    IsvykimoVieta VARCHAR(45) NOT NULL DEFAULT '',
    GrizimoVieta VARCHAR(45) NOT NULL DEFAULT '',
    MarsrutasIs VARCHAR(45) NOT NULL DEFAULT '',
    MarsrutasIki VARCHAR(45) NOT NULL DEFAULT '',
    MarsrutasPer VARCHAR(45) NOT NULL DEFAULT '',
    VisoAtstumas VARCHAR(45) NOT NULL DEFAULT '',
    Trukme VARCHAR(45) NOT NULL DEFAULT '',
    Nakvynes VARCHAR(45) NOT NULL DEFAULT '',
    IssamesnesInfoTiekejas VARCHAR(45) NOT NULL DEFAULT '',
    IssamesnesInfoTiekejasTel VARCHAR(45) NOT NULL DEFAULT '',
    KontaktinisTelefonas VARCHAR(45) NOT NULL DEFAULT '',
    PrivalomaPasiimti VARCHAR(255) NOT NULL DEFAULT '',
    AtsakingasAsmuo VARCHAR(45) NOT NULL DEFAULT '',
    UNIQUE KEY pranesimai_ataskaitos_forma_pranesimas (PranesimoID),
    CONSTRAINT pranesimai_ataskaitos_forma_pranesimas FOREIGN KEY (PranesimoID) REFERENCES pranesimai (ID)
        ON DELETE CASCADE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A recipient's answer to a consent form (1 yes, 0 no), one per form and recipient row.
CREATE TABLE pranesimai_ataskaitos_forma_patv (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PranAtsFormosID INT NOT NULL,
    PranGavejoID INT NOT NULL,
    Patvirtintas TINYINT NOT NULL DEFAULT 0,
    PatvirtinimoData DATETIME NULL DEFAULT NULL,
    UNIQUE KEY pranesimai_ataskaitos_forma_patv_pora (PranAtsFormosID, PranGavejoID),
    KEY pranesimai_ataskaitos_forma_patv_gavejas (PranGavejoID),
    CONSTRAINT pranesimai_ataskaitos_forma_patv_forma FOREIGN KEY (PranAtsFormosID)
        REFERENCES pranesimai_ataskaitos_forma (ID) ON DELETE CASCADE,
    CONSTRAINT pranesimai_ataskaitos_forma_patv_gavejas FOREIGN KEY (PranGavejoID)
        REFERENCES pranesimai_gavejai (ID) ON DELETE CASCADE
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- An announcement of a semester to all teachers or one teacher (GavejoTipas 'Mokytojas',
-- KlasesGrupesID 0 or the teacher's ID), or to a class ('Klase') or group ('Grupe') for its
-- students, parents or both (Gavejas 'Mokinys', 'Tevai', 'Visi'). Other clients also write the
-- types 'Kandidatas', 'Mokinys', 'IsejesBaige' and 'IsejesKita'.
CREATE TABLE skelbimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SukurimoData DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    SemestrasID INT NOT NULL,
    SiuntejasID INT NULL DEFAULT NULL,
    GavejoTipas VARCHAR(20) NOT NULL DEFAULT 'Mokytojas',
    Gavejas VARCHAR(20) NOT NULL DEFAULT 'Visi',
    KlasesGrupesID INT NOT NULL DEFAULT 0,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Tekstas LONGTEXT NOT NULL DEFAULT '',
    GaliojaNuo DATE NOT NULL,
    GaliojaIki DATE NOT NULL,
    ArAktyvus TINYINT NOT NULL DEFAULT 1,
    KEY skelbimai_sukurta (SukurimoData),
    KEY skelbimai_siuntejas (SiuntejasID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Files attached to an announcement (objects in the file store's root folder).
CREATE TABLE skelbimai_failai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SkelbimoID INT NOT NULL,
    Pavadinimas VARCHAR(255) NOT NULL DEFAULT '',
    Failas VARCHAR(512) NOT NULL DEFAULT '',
    KEY skelbimai_failai_skelbimas (SkelbimoID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Data the school's routines keep for the lesson calendar
-- ---------------------------------------------------------------------------------------------

-- A teacher's planned absence over a span of days, for all the teacher's lessons (DisciplinosID
-- 0) or one discipline's.
CREATE TABLE mokytojai_numatyti_nedalyvavimai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    MokytojoID INT NOT NULL,
    DataNuo DATE NOT NULL,
    DataIki DATE NOT NULL,
    DisciplinosID INT NOT NULL DEFAULT 0,
    Pastaba VARCHAR(255) NOT NULL DEFAULT '',
    KEY mokytojai_numatyti_nedalyvavimai_datos (DataNuo, DataIki)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Pupils' holidays: a day of a semester without lessons for one target class, or for every class
-- (TikslineKlase 0).
CREATE TABLE mokiniu_sventines_dienos (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    Diena DATE NOT NULL,
    TikslineKlase TINYINT NOT NULL DEFAULT 0,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    UNIQUE KEY mokiniu_sventines_dienos_diena (SemestrasID, Diena, TikslineKlase)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Calls of TVARKARASTIS_UPDATE_TK_AFTER_GRUPES_TK_UPDATE, counted in one row.
CREATE TABLE tvarkarastis_tk_atnaujinimai (
    ID INT NOT NULL PRIMARY KEY,
    Kiekis INT NOT NULL DEFAULT 0,
    CONSTRAINT tvarkarastis_tk_atnaujinimai_viena CHECK (ID = 1)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

INSERT INTO tvarkarastis_tk_atnaujinimai (ID, Kiekis) VALUES (1, 0);

-- When the demo school was loaded (scripts/demo.sh writes it after loading the demo rows and
-- loads the school again once a later week has begun). Empty in any other database.
CREATE TABLE demo_ikelimas (
    ID INT NOT NULL PRIMARY KEY,
    Ikelta DATE NOT NULL,
    CONSTRAINT demo_ikelimas_viena CHECK (ID = 1)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- ---------------------------------------------------------------------------------------------
-- Audit of changes made through the stored routines
-- ---------------------------------------------------------------------------------------------

-- One row per call: what was asked, by whom (the routine's user argument and the client's four
-- session variables) and whether it was done.
CREATE TABLE vesmar_audit (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Laikas DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    Veiksmas VARCHAR(50) NOT NULL,
    PamokosID INT NOT NULL DEFAULT 0,
    VartotojoID INT NOT NULL DEFAULT 0,
    Pavyko TINYINT NOT NULL DEFAULT 0,
    SesijosVartotojoID VARCHAR(20) NULL DEFAULT NULL,
    SesijosPrograma VARCHAR(100) NULL DEFAULT NULL,
    SesijosIP VARCHAR(100) NULL DEFAULT NULL,
    SesijosProxyIP VARCHAR(100) NULL DEFAULT NULL,
    KEY vesmar_audit_pamoka (PamokosID)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

SET SESSION sql_mode = @schema_saved_sql_mode;
