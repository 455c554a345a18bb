// The fault notices' texts and their box.
#include "app/fault_notice.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/sync.h"
#include "res/app_resources.h"
#include "res/res_tables.h"
#include "res/resource.h"

namespace {

// clang-format off
const ResText kNoticeTexts[] = {
    {"The tree file \"%1\" could not be read. It has been kept as \"%2\", and the program starts with "
     "an empty tree.",
     "無法讀取樹狀檔案「%1」。該檔案已保留為「%2」，程式以空白的樹狀結構啟動。",
     "无法读取树文件“%1”。该文件已保留为“%2”，程序以空白的树启动。"},
    {"The tree file \"%1\" could not be read, nor kept under another name. The program starts with an "
     "empty tree; saving it will replace the file.",
     "無法讀取樹狀檔案「%1」，也無法以其他名稱保留。程式以空白的樹狀結構啟動；儲存時將取代該檔案。",
     "无法读取树文件“%1”，也无法以其他名称保留。程序以空白的树启动；保存时将替换该文件。"},
    {"Traps cannot be received: UDP port %1 could not be opened (another program may be using it).",
     "無法接收 Trap：無法開啟 UDP 連接埠 %1（可能已被其他程式使用）。",
     "无法接收 Trap：无法打开 UDP 端口 %1（可能已被其他程序使用）。"},
};
// clang-format on

}  // namespace

QString CFaultNotice::Text(Kind kind, const QString& arg1, const QString& arg2) {
    // The kind is used as an index without a range check, so the rows of kNoticeTexts must stay in
    // the order of the Kind values.
    const QString t = CAppResources::Text(kNoticeTexts[kind]);
    // Only a null arg2 selects the one-argument form; an empty but non-null string still fills %2.
    // The two-argument arg() replaces both markers in one pass, so a path that itself contains
    // "%2" is not filled in a second time.
    return arg2.isNull() ? t.arg(arg1) : t.arg(arg1, arg2);
}

void CFaultNotice::Post(QWidget* parent, const QString& text) {
    const QPointer<QWidget> owner(parent);
    // Post returns before the box exists; the box is made when the event loop next runs. The text
    // is captured by value, so the caller's string may be gone by then, and a parent destroyed in
    // the meantime means no box.
    QTimer::singleShot(0, parent, [owner, text] {
        if (!owner) return;
        // Allocated on the heap because open() returns at once; WA_DeleteOnClose frees the box
        // when the user closes it.
        auto* box = new QMessageBox(QMessageBox::Warning, CAppResources::LoadString(IDS_APP_TITLE), text,
                                    QMessageBox::Ok, owner->window());
        box->setObjectName(QString::fromLatin1(kObjectName));
        box->setAttribute(Qt::WA_DeleteOnClose);
        CheckNoLockHeld("A message box");
        // Window-modal and without a loop of its own: the window goes on being served behind it.
        box->open();
    });
}
