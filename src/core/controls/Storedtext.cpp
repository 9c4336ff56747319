#include "core/controls/Storedtext.h"

#include <QPlainTextEdit>
#include <QVariant>

namespace {

// The memo carries both texts itself: every window that shows a stored text has its memo, and
// the texts go with it.
constexpr const char* StoredProperty = "vesmarStoredText";
constexpr const char* ShownProperty = "vesmarShownStoredText";

}  // namespace

void ShowStoredMemoText(QPlainTextEdit* memo, const QString& stored) {
    if (!memo) return;
    memo->setPlainText(stored);
    memo->setProperty(StoredProperty, stored);
    memo->setProperty(ShownProperty, memo->toPlainText());
}

bool MemoTextChanged(const QPlainTextEdit* memo) {
    if (!memo) return false;
    // A memo never given a stored text is changed once it holds any.
    const QVariant shown = memo->property(ShownProperty);
    return memo->toPlainText() != (shown.isValid() ? shown.toString() : QString());
}

QString MemoTextToStore(const QPlainTextEdit* memo) {
    if (!memo) return {};
    return MemoTextChanged(memo) ? memo->toPlainText() : memo->property(StoredProperty).toString();
}

void RestoreStoredMemoText(QPlainTextEdit* memo) {
    if (!memo) return;
    ShowStoredMemoText(memo, memo->property(StoredProperty).toString());
}
