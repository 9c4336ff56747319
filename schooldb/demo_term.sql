-- Demo rows of the term and annual evaluations beyond demo.sql. Loaded after demo.sql.

SET NAMES utf8mb3;

-- More daily grades in the mathematics lessons of 5a, so that the term sheet has averages to show.
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 8,
    Pazymys_Value = '8' WHERE PamokosID IN (2, 8) AND MokinioID = 1;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 9,
    Pazymys_Value = '9' WHERE PamokosID IN (2, 8) AND MokinioID = 2;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 3,
    Pazymys_Value = '3' WHERE PamokosID = 2 AND MokinioID = 4;
UPDATE pam_faktas_mokiniai SET PazymioSistemaID = 1, Pazymys_ListId = 0, Pazymys_Skaitinis = 7,
    Pazymys_Value = '7' WHERE PamokosID IN (2, 8) AND MokinioID = 3;

-- Semester evaluations in mathematics of 5a, given through the first lesson: two students have
-- one, the second already confirmed.
INSERT INTO am_sem_klases_mokiniai_paz
    (MokinioID, SemestrasID, TikslineKlase, DisciplinaID, LygisID, UzsiemimoTipasID, PazymioTipasID,
     PazymioSistemaID, Pazymys_ListId, Pazymys_Skaitinis, Pazymys_Value, PazymysPatv, MokytojoID)
SELECT e.MokinioID, f.SemestrasID, f.TikslineKlase, f.DisciplinaID, f.LygisID, f.UzsiemimoTipasID, 1,
       1, 0, e.Skaitinis, e.Reiksme, e.Patvirtintas, f.MokytojoID
FROM pam_faktas f
CROSS JOIN (SELECT 1 AS MokinioID, 9.00 AS Skaitinis, '9' AS Reiksme, 'N' AS Patvirtintas
            UNION ALL SELECT 2, 10.00, '10', 'T') AS e
WHERE f.ID = 1;
