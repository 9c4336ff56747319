-- The school database as the class-register client expects it: every table its statements read
-- or write, with the keys those statements rely on, and the rows that must exist in any school
-- (settings row 1, level 0, the database version). Loaded into an empty database with the
-- mariadb command-line client; routines.sql and demo.sql follow.
--
-- Conventions:
--   * utf8mb3 / utf8mb3_general_ci everywhere: the client talks "SET NAMES 'utf8'" and one of its
--     statements puts "COLLATE utf8_general_ci" next to column values.
--   * IDs are signed INT: statements compute -(ID + 1) and subtract days from them.
--   * Flags are TINYINT 0/1; a target class (school grade) is 1..13, 0 = none.
--   * Several statements name columns without a table alias; a column name is therefore never
--     repeated on a table that such a statement joins (e.g. only params has DaysToEditLessons,
--     pam_faktas_mokiniai_elgesys has no ID).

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
    KEY mokiniai_kodas (MokinioKodas)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- Days on which a student, or a student's parents, visited the school's web pages.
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
    KEY mokytojai_privilegijos_grupes_mokytojas (MokytojoID)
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
    Pagrindinis TINYINT NOT NULL DEFAULT 0
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

-- A teacher's register; KlasesGrupesList is one item 'K<class ID>' or 'G<group ID>'.
CREATE TABLE dienynai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    SemestrasID INT NOT NULL,
    MokytojoID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    KlasesGrupesList VARCHAR(255) NOT NULL DEFAULT '',
    UzsiemimoTipasID INT NOT NULL,
    KEY dienynai_mokytojas (MokytojoID, SemestrasID),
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
    Naudojama TINYINT NOT NULL DEFAULT 1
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

-- Types of term and annual evaluations; Tipas 'S' = semester, 'M' = annual.
CREATE TABLE pazymiai_tipai (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    Pavadinimas VARCHAR(100) NOT NULL DEFAULT '',
    Tipas VARCHAR(5) NOT NULL DEFAULT ''
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pazymiai_tipai_klases_disc (
    ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
    PazymiaiTipaiID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinosID INT NOT NULL,
    UNIQUE KEY pazymiai_tipai_klases_disc_tipas (PazymiaiTipaiID, TikslineKlase, DisciplinosID),
    KEY pazymiai_tipai_klases_disc_disc (TikslineKlase, DisciplinosID)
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
    MokytojoID INT NOT NULL,
    TikslineKlase TINYINT NOT NULL,
    DisciplinaID INT NOT NULL,
    LygisID INT NOT NULL DEFAULT 0,
    UzsiemimoTipasID INT NOT NULL,
    AsmPastaba TEXT NULL DEFAULT NULL,
    AdminPastaba TEXT NULL DEFAULT NULL,
    Dummy TINYINT NOT NULL DEFAULT 0,
    KEY pam_faktas_data (Data),
    KEY pam_faktas_semestras (SemestrasID, Data),
    KEY pam_faktas_mokytojas (MokytojoID, Data)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb3 COLLATE = utf8mb3_general_ci;

CREATE TABLE pam_faktas_papildomi_mokytojai (
    PamokosID INT NOT NULL,
    MokytojoID INT NOT NULL,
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

-- Participants of a lesson with their attendance and daily grade.
CREATE TABLE pam_faktas_mokiniai (
    PamokosID INT NOT NULL,
    MokinioID INT NOT NULL,
    -- The lesson's class-or-group link through which the student came; 0 = added singly.
    IkeltasSuKlGrID INT NOT NULL DEFAULT 0,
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
