-- Stored routines and functions behind the lesson card: duplicates, the main grading system, the
-- values of a grading system, the confirmation of daily and term grades, and the rows of the
-- term-grade sheet. Loaded after routines.sql.
--
-- A routine that a client opens as a query answers exactly one result set (it may be empty), so
-- that the query opens and nothing is left behind for the next statement.

SET NAMES utf8mb3;

DELIMITER //

-- The number of other lessons that duplicate the lesson: same semester, date, lesson slot and
-- teacher, same target class, discipline, level and lesson type. 0 for an unknown lesson.
CREATE FUNCTION VESMAR_COUNT_DUPLICATES(lessonId INT)
    RETURNS INT
    READS SQL DATA
BEGIN
    RETURN (SELECT COUNT(*)
            FROM pam_faktas f
            JOIN pam_faktas o ON o.ID <> f.ID AND o.SemestrasID = f.SemestrasID AND o.Data = f.Data
                             AND o.EilesNr = f.EilesNr AND o.MokytojoID = f.MokytojoID
                             AND o.TikslineKlase = f.TikslineKlase AND o.DisciplinaID = f.DisciplinaID
                             AND o.LygisID = f.LygisID AND o.UzsiemimoTipasID = f.UzsiemimoTipasID
            WHERE f.ID = lessonId);
END //

-- The main grading system for a target class: the one in use with Pagrindine = 1 that is offered
-- for the class (vertinimo_sistemos_tk), of the kind systemKind ('Skaitinis', ...) or of any kind
-- for NULL; the lowest ID when several are. 0 when there is none. The discipline and the lesson
-- do not change the choice in this school.
CREATE FUNCTION GET_PAGR_VERT_SIST_ID(systemKind VARCHAR(20) CHARACTER SET utf8mb3, targetClass INT,
                                      disciplineId INT, lessonId INT)
    RETURNS INT
    READS SQL DATA
BEGIN
    RETURN IFNULL((SELECT vs.ID
                   FROM vertinimo_sistemos vs
                   WHERE vs.Pagrindine = 1 AND vs.Naudojama = 1 AND (systemKind IS NULL OR vs.Tipas = systemKind)
                     AND EXISTS (SELECT 1 FROM vertinimo_sistemos_tk tk
                                 WHERE tk.SistemosID = vs.ID
                                   AND (tk.TikslineKlase IS NULL OR tk.TikslineKlase = targetClass))
                   ORDER BY vs.ID
                   LIMIT 1), 0);
END //

-- The values of a grading system in their order, one row each: the grade code (a list value's ID;
-- for a numeric system 1000000 + the integer part of the number x 100), the text shown (a numeric
-- value without trailing zeros, with sep as its decimal separator) and 1 when the system is
-- numeric. No rows for an unknown system or one without values.
CREATE PROCEDURE VERTSIST_GET_VALUES(IN systemId INT, IN sep VARCHAR(5) CHARACTER SET utf8mb3)
    READS SQL DATA
BEGIN
    SELECT IF(vs.Tipas = 'Skaitinis', 1000000 + TRUNCATE(r.Skaitine * 100, 0), r.ID) AS PazymysID,
           IF(vs.Tipas = 'Skaitinis',
              REPLACE(TRIM(TRAILING '.' FROM TRIM(TRAILING '0' FROM CAST(r.Skaitine AS CHAR))), '.', sep),
              r.Reiksme) AS Reiksme,
           IF(vs.Tipas = 'Skaitinis', 1, 0) AS Skaitine
    FROM vertinimo_sistemos vs
    JOIN vertinimo_sistemos_reiksmes r ON r.SistemosID = vs.ID
    WHERE vs.ID = systemId AND (vs.Tipas <> 'Skaitinis' OR r.Skaitine IS NOT NULL)
    ORDER BY r.EilesNr, r.ID;
END //

-- Confirms (confirm 1: PazymysPatv 'T') or withdraws the confirmation of (confirm 0: 'N') daily
-- grades of the lesson: every grade of it, or with mainSystemOnly = 1 only the grades of the
-- lesson's main grading system (GET_PAGR_VERT_SIST_ID for its target class). Nothing changes in a
-- locked semester, for an unknown lesson or another confirm value. changed: the number of grades
-- changed, -1 when refused. Every call leaves a row in vesmar_audit (action) with the client's
-- session variables. Answers nothing to the client.
CREATE PROCEDURE VESMAR_PATVIRTINTI_DIENOS(IN lessonId INT, IN confirm INT, IN mainSystemOnly INT,
                                           IN action VARCHAR(50) CHARACTER SET utf8mb3, OUT changed INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE allowed INT DEFAULT 0;
    DECLARE mainSystem INT DEFAULT 0;

    SELECT COUNT(*), IFNULL(MAX(GET_PAGR_VERT_SIST_ID(NULL, f.TikslineKlase, f.DisciplinaID, f.ID)), 0)
    INTO allowed, mainSystem
    FROM pam_faktas f
    JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
    WHERE f.ID = lessonId;

    SET changed = -1;
    IF allowed > 0 AND confirm IN (0, 1) THEN
        UPDATE pam_faktas_mokiniai
        SET PazymysPatv = IF(confirm = 1, 'T', 'N')
        WHERE PamokosID = lessonId AND PazymioSistemaID IS NOT NULL
          AND (mainSystemOnly <> 1 OR PazymioSistemaID = mainSystem);
        SET changed = ROW_COUNT();
    END IF;

    INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                              SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
    VALUES (action, IFNULL(lessonId, 0), CAST(IFNULL(@QZT_LOGGED_USER_ID, 0) AS SIGNED), changed >= 0,
            @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
            @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);
END //

-- Confirms (1) or withdraws (0) every daily grade of the lesson; one row: the number of grades
-- changed, -1 when refused (locked semester, unknown lesson).
CREATE PROCEDURE VESMAR_DELPATV_PAZ(IN lessonId INT, IN confirm INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE changed INT DEFAULT -1;

    CALL VESMAR_PATVIRTINTI_DIENOS(lessonId, confirm, 0, 'VESMAR_DELPATV_PAZ', changed);
    SELECT changed AS Pakeista;
END //

-- As VESMAR_DELPATV_PAZ, but "one" system: only the daily grades written in the lesson's main
-- grading system; grades of other systems (a pass/fail list, say) keep their state.
CREATE PROCEDURE VESMAR_DELPATV_PAZ_ONE(IN lessonId INT, IN confirm INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE changed INT DEFAULT -1;

    CALL VESMAR_PATVIRTINTI_DIENOS(lessonId, confirm, 1, 'VESMAR_DELPATV_PAZ_ONE', changed);
    SELECT changed AS Pakeista;
END //

-- Confirms (confirm 1) or withdraws (0) the term or annual evaluations of grade type gradeTypeId
-- that the lesson's students have in the lesson's subject (semester, target class, discipline,
-- level, lesson type). One row: the number changed, -1 when refused (locked semester, unknown
-- lesson, another confirm value). Every call leaves a row in vesmar_audit.
CREATE PROCEDURE VESMAR_DELPATV_METPAZ(IN lessonId INT, IN confirm INT, IN gradeTypeId INT)
    MODIFIES SQL DATA
BEGIN
    DECLARE allowed INT DEFAULT 0;
    DECLARE changed INT DEFAULT -1;

    SELECT COUNT(*) INTO allowed
    FROM pam_faktas f
    JOIN am_sem s ON s.ID = f.SemestrasID AND s.ArUzrakintas = 0
    WHERE f.ID = lessonId;

    IF allowed > 0 AND confirm IN (0, 1) THEN
        UPDATE am_sem_klases_mokiniai_paz p
        JOIN pam_faktas f ON f.ID = lessonId
        JOIN pam_faktas_mokiniai mf ON mf.PamokosID = f.ID AND mf.MokinioID = p.MokinioID
        SET p.PazymysPatv = IF(confirm = 1, 'T', 'N')
        WHERE p.SemestrasID = f.SemestrasID AND p.TikslineKlase = f.TikslineKlase
          AND p.DisciplinaID = f.DisciplinaID AND p.LygisID = f.LygisID
          AND p.UzsiemimoTipasID = f.UzsiemimoTipasID AND p.PazymioTipasID = gradeTypeId;
        SET changed = ROW_COUNT();
    END IF;

    INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                              SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
    VALUES ('VESMAR_DELPATV_METPAZ', IFNULL(lessonId, 0), CAST(IFNULL(@QZT_LOGGED_USER_ID, 0) AS SIGNED),
            changed >= 0, @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
            @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);
    SELECT changed AS Pakeista;
END //

-- The rows of the term-grade sheet: one per participant of the lesson, ordered by class or group
-- and name. Columns by position: 0 ArGrupe (1 = came with a group), 1 GrupeKlaseID (the lesson's
-- class-or-group link, 0 = added singly), 2 GrupeKlaseName (two digits of the target class, "00"
-- for a student added singly, then " " + class name or " - " + group name when it has one and
-- " (" + classWord or groupWord + ")"), 3 MokinioID, 4 MokinioName, 5 PazymysID, 6
-- PazymioSistemaID (0 = no evaluation), 7 Pazymys_Value, 8 PazymysPatv, 9 VertSistSkaitine, 10
-- VidurkisSkt; then, read by name, VidurkisZod, VidurkisSktAndZod, Kaupiamasis, KaupiamasisSuma,
-- VertSistZingsnis, SumaVisi, PazymiaiVisi, PazymiaiVisiSpalvos, Tipas (the student's kind) and
-- IsejimoData (the day the student left, 9999-12-31 when not). The values are those of
-- VESMAR_AMSEM_VERT_FILL (routines_term.sql) with mergeType as its extra lesson type.
CREATE PROCEDURE VESMAR_GET_AMSEM_VERT_CPP(IN lessonId INT, IN gradeTypeId INT,
                                           IN groupWord VARCHAR(100) CHARACTER SET utf8mb3,
                                           IN classWord VARCHAR(100) CHARACTER SET utf8mb3,
                                           IN sep VARCHAR(5) CHARACTER SET utf8mb3, IN showAll INT,
                                           IN mergeModules INT, IN mergeModuleDisciplines INT, IN mergeType INT)
    MODIFIES SQL DATA
BEGIN
    CALL VESMAR_AMSEM_VERT_FILL(lessonId, NULL, gradeTypeId, sep, showAll, mergeModules, mergeModuleDisciplines,
                                mergeType);
    SELECT IF(k.ID IS NULL, 0, IF(k.Klase = 1, 0, 1)) AS ArGrupe,
           IFNULL(k.ID, 0) AS GrupeKlaseID,
           CONVERT(IF(k.ID IS NULL, '00',
                      Concat(LPAD(k.RecTikslineKlase, 2, '0'),
                             IF(k.RecPavadinimas = '', '', Concat(IF(k.Klase != 1, ' - ', ' '), k.RecPavadinimas)),
                             ' (', IF(k.Klase != 1, groupWord, classWord), ')')), CHAR(255)) AS GrupeKlaseName,
           mf.MokinioID,
           Convert(IF(m.Pavarde = '' AND m.Vardas = '', IF(m.MokinioKodas = '', Concat('-ID:', m.ID, '-'), m.MokinioKodas),
                      Concat(m.Pavarde, IF(m.Pavarde = '', '', IF(m.Vardas = '', '', ' ')), m.Vardas)), CHAR(100))
               AS MokinioName,
           v.PazymysID,
           v.PazymioSistemaID,
           v.Pazymys_Value,
           v.PazymysPatv,
           v.VertSistSkaitine,
           v.Vidurkis AS VidurkisSkt,
           v.VidurkisZod,
           v.VidurkisSktAndZod,
           v.Kaupiamasis,
           v.KaupiamasisSuma,
           v.VertSistZingsnis,
           v.SumaVisi,
           v.PazymiaiVisi,
           v.PazymiaiVisiSpalvos,
           m.Tipas,
           CAST(IFNULL(dok.AtvykimoIsvykimoData, '9999-12-31') AS DATE) AS IsejimoData
    FROM pam_faktas_mokiniai mf
    JOIN vesmar_amsem_vert v ON v.MokinioID = mf.MokinioID
    JOIN mokiniai m ON m.ID = mf.MokinioID
    LEFT JOIN mokiniai_dokumentai dok ON dok.ID = m.IsvykimoDokID
    LEFT JOIN pam_faktas_klasesgrupes k ON k.ID = mf.IkeltasSuKlGrID AND k.PamokosID = mf.PamokosID
    WHERE mf.PamokosID = lessonId
    ORDER BY GrupeKlaseName, MokinioName, mf.MokinioID;
    DROP TEMPORARY TABLE IF EXISTS vesmar_amsem_vert;
END //

DELIMITER ;
