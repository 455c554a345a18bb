// Looks texts up in the resource tables by id and language, and loads the drawn pictures by id.
#include "res/app_resources.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/qt/qt_text.h"
#include "res/resource.h"

// Resources are compiled into a static library; their initialiser must run before the first picture.
// (Q_INIT_RESOURCE may not be used inside a namespace.)
static void EnsureResourceData() {
    static bool done = [] {
        Q_INIT_RESOURCE(pembrosk);
        return true;
    }();
    (void)done;
}

namespace {

ResLanguage g_language = ResLanguage::English;

QString FromUtf8(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// The rows of one pop-up: [begin, end) in g_menuTable, starting after its depth-0 row.
bool FindPopup(UINT menuId, int popupIndex, size_t* begin, size_t* end, QString* title) {
    int index = -1;
    for (size_t i = 0; i < g_menuTableSize; ++i) {
        const MenuRow& r = g_menuTable[i];
        if (r.menu != menuId || r.depth != 0) continue;
        if (++index != popupIndex) continue;
        *title = CAppResources::Text(r.text);
        *begin = i + 1;
        size_t j = i + 1;
        while (j < g_menuTableSize && g_menuTable[j].menu == menuId && g_menuTable[j].depth > 0) ++j;
        *end = j;
        return true;
    }
    return false;
}

void FillPopup(QMenu* menu, size_t begin, size_t end, const CAppResources::ActionFactory& actionFor) {
    for (size_t i = begin; i < end; ++i) {
        const MenuRow& r = g_menuTable[i];
        if (r.id == 0 && r.text.en == nullptr) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(actionFor(r.id, CAppResources::Text(r.text)));
    }
}

}  // namespace

ResLanguage CAppResources::LanguageOf(const QLocale& locale) {
    if (locale.language() != QLocale::Chinese) return ResLanguage::English;
    if (locale.script() == QLocale::TraditionalChineseScript) return ResLanguage::TraditionalChinese;
    if (locale.script() == QLocale::SimplifiedChineseScript) return ResLanguage::SimplifiedChinese;
    switch (locale.territory()) {
        case QLocale::Taiwan:
        case QLocale::HongKong:
        case QLocale::Macao:
            return ResLanguage::TraditionalChinese;
        default:
            return ResLanguage::SimplifiedChinese;
    }
}

void CAppResources::SetLanguage(ResLanguage lang) { g_language = lang; }

ResLanguage CAppResources::Language() { return g_language; }

QString CAppResources::Text(const ResText& t) {
    const char* s = t.en;
    if (g_language == ResLanguage::TraditionalChinese && t.zhTW && *t.zhTW) s = t.zhTW;
    if (g_language == ResLanguage::SimplifiedChinese && t.zhCN && *t.zhCN) s = t.zhCN;
    return FromUtf8(s);
}

QString CAppResources::LoadString(UINT id) {
    for (size_t i = 0; i < g_stringTableSize; ++i)
        if (g_stringTable[i].id == id) return Text(g_stringTable[i].text);
    return QString();
}

CString CAppResources::LoadStringA(UINT id) { return text::FromQString(LoadString(id)); }

QPixmap CAppResources::LoadPixmap(UINT id, int size) {
    EnsureResourceData();
    QPixmap pm(QStringLiteral(":/res/icons/%1.png").arg(id));
    if (pm.isNull() || pm.width() == size) return pm;
    return pm.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QIcon CAppResources::LoadIcon(UINT id) {
    QPixmap pm = LoadPixmap(id, 32);
    if (pm.isNull()) return QIcon();
    QIcon icon;
    for (int size : {16, 19, 20, 22, 24, 32}) icon.addPixmap(size == 32 ? pm : LoadPixmap(id, size));
    return icon;
}

QCursor CAppResources::LoadCursor(UINT id) {
    QPixmap pm = LoadPixmap(id, 32);
    if (pm.isNull()) return QCursor(Qt::ArrowCursor);
    for (size_t i = 0; i < g_cursorTableSize; ++i)
        if (g_cursorTable[i].id == id) return QCursor(pm, g_cursorTable[i].hotX, g_cursorTable[i].hotY);
    return QCursor(pm);
}

void CAppResources::FillMenuBar(UINT menuId, QMenuBar* bar, const ActionFactory& actionFor) {
    size_t begin = 0, end = 0;
    QString title;
    for (int index = 0; FindPopup(menuId, index, &begin, &end, &title); ++index) {
        QMenu* menu = bar->addMenu(title);
        FillPopup(menu, begin, end, actionFor);
    }
}

QMenu* CAppResources::LoadPopup(UINT menuId, int popupIndex, QWidget* parent,
                                const ActionFactory& actionFor) {
    size_t begin = 0, end = 0;
    QString title;
    if (!FindPopup(menuId, popupIndex, &begin, &end, &title)) return nullptr;
    auto* menu = new QMenu(title, parent);
    FillPopup(menu, begin, end, actionFor);
    return menu;
}

QMenu* CAppResources::LoadPopup(UINT menuId, int popupIndex, QWidget* parent) {
    QMenu* menu = nullptr;
    auto own = [&menu](UINT id, const QString& text) {
        auto* a = new QAction(text, nullptr);
        a->setData(id);
        return a;
    };
    menu = LoadPopup(menuId, popupIndex, parent, own);
    if (menu)
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) a->setParent(menu);
    return menu;
}

QKeySequence CAppResources::KeyOfVirtualKey(UINT vkey) {
    switch (vkey) {
        case VK_INSERT:
            return QKeySequence(Qt::Key_Insert);
        case VK_DELETE:
            return QKeySequence(Qt::Key_Delete);
        default:
            if (vkey >= 0x70 && vkey <= 0x87) return QKeySequence(Qt::Key_F1 + static_cast<int>(vkey - 0x70));
            if ((vkey >= '0' && vkey <= '9') || (vkey >= 'A' && vkey <= 'Z'))
                return QKeySequence(static_cast<int>(vkey));
            return QKeySequence();
    }
}

QKeySequence CAppResources::Accelerator(UINT table, UINT command) {
    for (size_t i = 0; i < g_accelTableSize; ++i)
        if (g_accelTable[i].table == table && g_accelTable[i].command == command)
            return KeyOfVirtualKey(g_accelTable[i].vkey);
    return QKeySequence();
}

QString CAppResources::DialogText(UINT dialog, UINT control) {
    for (size_t i = 0; i < g_dialogTextTableSize; ++i)
        if (g_dialogTextTable[i].dialog == dialog && g_dialogTextTable[i].control == control)
            return Text(g_dialogTextTable[i].text);
    return QString();
}
