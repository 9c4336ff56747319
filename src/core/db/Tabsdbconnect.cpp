/*
 * Gives the dialog texts their built-in defaults and a way to empty them, and defines the abstract
 * connection's constructor out of line. The remaining connection fields (file name, tools folder,
 * no dialog owner) take their initialisers from the class.
 */
#include "core/db/Tabsdbconnect.h"

TDBConnectTexts::TDBConnectTexts()
    : ConnectedMessage(QStringLiteral("Su duomenų baze sėkmingai susijungta.")),
      FailedMessage(QStringLiteral("Prisijungti prie duomenų bazės nepavyko.")),
      MessageCaption(QStringLiteral("Pranešimas")),
      OkCaption(QStringLiteral("Gerai")),
      HostLabel(QStringLiteral("Serverio IP adresas")),
      UserLabel(QStringLiteral("Prisijungimo vardas")),
      PasswordLabel(QStringLiteral("Prisijungimo slaptažodis")),
      DatabaseLabel(QStringLiteral("Duomenų bazės pavadinimas")),
      PortLabel(QStringLiteral("Prievado numeris")),
      DialogCaption(QStringLiteral("Prisijungimo prie DB parametrai")),
      ConnectButton(QStringLiteral("Prisijungti")),
      CloseButton(QStringLiteral("Uždaryti")),
      DownloadLink(QStringLiteral("Atsisiųskite naujausią prisijungimo failą...")) {}

// Empties each of the thirteen texts, so every field is an empty string, not its default; getting
// the defaults back needs a fresh TDBConnectTexts.
void TDBConnectTexts::Clear() {
    for (QString* s :
         {&ConnectedMessage, &FailedMessage, &MessageCaption, &OkCaption, &HostLabel, &UserLabel, &PasswordLabel,
          &DatabaseLabel, &PortLabel, &DialogCaption, &ConnectButton, &CloseButton, &DownloadLink})
        s->clear();
}

TAbsDBConnect::TAbsDBConnect() = default;
