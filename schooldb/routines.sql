-- Stored routines and server functions of the school database that the client calls.
-- Loaded after schema.sql with the mariadb command-line client.

SET NAMES utf8mb3;

DELIMITER //

-- The stored form of a teacher's password (mokytojai.Slaptazodis). Mode 2 is the one the client
-- uses: a salted SHA-256 in lower-case hex. Any other mode gives NULL, which matches no password.
CREATE FUNCTION HASH_OF_PASS(pass TEXT CHARACTER SET utf8mb3, mode INT)
    RETURNS VARCHAR(128) CHARACTER SET utf8mb3
    DETERMINISTIC NO SQL
BEGIN
    IF mode = 2 THEN
        RETURN SHA2(CONCAT('vesmar:', pass), 256);
    END IF;
    RETURN NULL;
END //

-- Deletes a lesson with everything that hangs on it. Only the lesson's main teacher or an
-- administrator may do so; success is 1 when the lesson was deleted, else 0. Every call leaves
-- a row in vesmar_audit with the client's session variables.
CREATE PROCEDURE VESMAR_DELETE(IN lessonId INT, IN userId INT, OUT success INT)
    MODIFIES SQL DATA
BEGIN
    -- Join the caller's transaction when there is one; otherwise make the deletion atomic.
    DECLARE ownTransaction BOOL DEFAULT @@in_transaction = 0;
    DECLARE allowed INT DEFAULT 0;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION
    BEGIN
        IF ownTransaction THEN
            ROLLBACK;
        END IF;
        SET success = 0;
        INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                                  SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
        VALUES ('VESMAR_DELETE', IFNULL(lessonId, 0), IFNULL(userId, 0), 0,
                @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
                @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);
        RESIGNAL;
    END;

    SET success = 0;
    IF ownTransaction THEN
        START TRANSACTION;
    END IF;

    SELECT COUNT(*) INTO allowed
    FROM pam_faktas f
    JOIN mokytojai m ON m.ID = userId
    WHERE f.ID = lessonId AND (f.MokytojoID = m.ID OR m.Admin = 1)
    FOR UPDATE;

    IF allowed > 0 THEN
        DELETE u.* FROM pam_faktas_temos_uzd u JOIN pam_faktas_temos t ON t.ID = u.TemosID
        WHERE t.PamokosID = lessonId;
        DELETE FROM pam_faktas_temos WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai_elgesys WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_mokiniai WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_klasesgrupes WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_papildomi_mokytojai WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas_integr_sar WHERE PamokosID = lessonId;
        DELETE FROM pam_faktas WHERE ID = lessonId;
        SET success = 1;
    END IF;

    INSERT INTO vesmar_audit (Veiksmas, PamokosID, VartotojoID, Pavyko,
                              SesijosVartotojoID, SesijosPrograma, SesijosIP, SesijosProxyIP)
    VALUES ('VESMAR_DELETE', IFNULL(lessonId, 0), IFNULL(userId, 0), success,
            @QZT_LOGGED_USER_ID, @QZT_LOGGED_USER_APP, @QZT_LOGGED_USER_CLIENT_IP,
            @QZT_LOGGED_USER_CLIENT_BEHIND_PROXY_IP);

    IF ownTransaction THEN
        COMMIT;
    END IF;
END //

DELIMITER ;
