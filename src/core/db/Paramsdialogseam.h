#pragma once
// How the connection reaches the database parameter dialog without depending on it: the
// dialog registers a factory at start-up, tests register fakes.
#include <functional>
#include <memory>

#include "core/db/Tabsdbconnect.h"

class QWidget;
class TMySQLConnect;

class TAbsParamsDialog {
public:
    virtual ~TAbsParamsDialog() = default;
    // Shows the dialog modally; its connect test changes conn->Database->Params and connects.
    virtual int ShowModalDialog() = 0;
    virtual bool NewFileDownloaded() const = 0;
};

using ParamsDialogFactory =
    std::function<std::unique_ptr<TAbsParamsDialog>(QWidget* owner, TMySQLConnect* conn, const TDBConnectTexts& texts)>;

// Replaces the registered factory; an empty one means no dialog can be shown.
void SetParamsDialogFactory(ParamsDialogFactory factory);
const ParamsDialogFactory& GetParamsDialogFactory();
