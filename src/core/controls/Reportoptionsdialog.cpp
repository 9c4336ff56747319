/*
 * An accept with MakeReport set runs it, and the dialog closes only when it returns true; an
 * accept arriving during the request is dropped.
 */
#include "core/controls/Reportoptionsdialog.h"

#include <QScopedValueRollback>

void TReportOptionsDialog::done(int result) {
    if (result == QDialog::Accepted && MakeReport) {
        if (Requesting) return;
        const QScopedValueRollback requesting(Requesting, true);
        Refused = !MakeReport();
        if (Refused) return;
    }
    QDialog::done(result);
}
