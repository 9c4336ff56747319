/*
 * Returns the same connection, first reconnecting it when its session is gone and no transaction
 * is open; other connection types reconnect whenever they are not connected.
 */
#include "core/db/Saveconnection.h"

#include "core/db/Tmysqlconnect.h"

TAbsDBConnect* ConnectionForSave(TAbsDBConnect* connection) {
    if (!connection) return nullptr;
    auto* mysql = dynamic_cast<TMySQLConnect*>(connection);
    const MySqlDatabase* session = mysql ? mysql->Database.get() : nullptr;
    if (!session) {
        if (!connection->IsConnected()) connection->Reconnect();
        return connection;
    }
    // Outside a transaction only: a new session must not carry on a transaction whose writes died
    // with the old one.
    if (!session->InTransaction() && session->SessionGone()) connection->Reconnect();
    return connection;
}
