// Writes the program's connection file for a database, as the update server would hand it out.
// The demo script uses it for its local server.
//
//   printf '%s\n' "$PASSWORD" | write_connection_file OUT --host H --port P --database D --user U
//
// The password is read from the first line of the standard input, so that it shows up in no
// process list.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

#include "core/db/Connectionfile.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addPositionalArgument("file", "The connection file to write.");
    const QCommandLineOption host("host", "Database server.", "host", "127.0.0.1");
    const QCommandLineOption port("port", "Port of the server.", "port", "3306");
    const QCommandLineOption database("database", "Database name.", "name");
    const QCommandLineOption user("user", "User name.", "name");
    parser.addOptions({host, port, database, user});
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(database) || !parser.isSet(user)) {
        std::fprintf(stderr, "usage: write_connection_file FILE --database NAME --user NAME [--host H] [--port P]\n");
        return 2;
    }
    bool portOk = false;
    DBParams params;
    params.Host = parser.value(host);
    params.Port = parser.value(port).toInt(&portOk);
    params.DatabaseName = parser.value(database);
    params.UserName = parser.value(user);
    QTextStream input(stdin);
    params.UserPassword = input.readLine();
    if (!portOk || !ConnectionFile::Write(parser.positionalArguments().first(), params)) {
        std::fprintf(stderr, "write_connection_file: the file could not be written\n");
        return 1;
    }
    return 0;
}
