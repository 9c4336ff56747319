#pragma once
#include <QString>

// The five parameters of a database session, as the connection file and the parameter
// dialog hold them.
struct DBParams {
    QString UserName;
    QString UserPassword;
    QString Host;
    QString DatabaseName;
    int Port = 3306;

    bool operator==(const DBParams&) const = default;
};
