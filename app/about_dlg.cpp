// The About box (dialog 100) with its animated picture on control 1008.
#include "app/about_dlg.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/picture_ex.h"
#include "res/app_resources.h"
#include "res/resource.h"

namespace {

// Builds the About box in code, taking its texts and icon from the resource tables and its
// proportions from the dialog font. The constructor creates the picture control first and calls
// OnInitDialog last, which loads the animation and starts it. ShowModal runs the whole life of the
// box on the stack, and done stops the animation on the way out.
constexpr UINT kOkButton = 1;

// Dialog units of the template in pixels of the dialog's font.
QSize DialogUnits(const QWidget* w, int x, int y) {
    const QFontMetrics fm(w->font());
    const int baseX =
        fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
    // Multiplying before dividing keeps the fraction that integer division would drop. With baseX
    // 7 and a font height of 16, 59 x 24 units give 413 / 4 = 103 by 384 / 8 = 48 pixels; 7 / 4
    // taken first would give a width of only 59.
    return QSize(x * baseX / 4, y * fm.height() / 8);
}

QLabel* Text(QWidget* parent, UINT id) {
    auto* label = new QLabel(CAppResources::DialogText(IDD_ABOUTBOX, id), parent);
    label->setProperty("controlId", id);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(CAppResources::DialogText(IDD_ABOUTBOX, 0));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setPixmap(CAppResources::LoadPixmap(IDR_MAINFRAME, 32));
    icon->setAlignment(Qt::AlignTop);

    m_wndVersion = Text(this, IDC_ABOUT_VERSION);
    QFont bold = m_wndVersion->font();
    bold.setBold(true);
    m_wndVersion->setFont(bold);
    auto* texts = new QVBoxLayout;
    texts->addWidget(m_wndVersion);
    texts->addWidget(Text(this, IDC_ABOUT_TEXT1));
    texts->addWidget(Text(this, IDC_ABOUT_TEXT2));
    texts->addStretch(1);

    m_wndPicture = new CPictureEx(this);
    m_wndPicture->setProperty("controlId", IDC_ABOUT_PICTURE);
    m_wndPicture->setFixedSize(DialogUnits(this, 59, 24));
    m_wndOk = new QPushButton(CAppResources::DialogText(IDD_ABOUTBOX, kOkButton), this);
    m_wndOk->setProperty("controlId", kOkButton);
    m_wndOk->setDefault(true);
    connect(m_wndOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* right = new QVBoxLayout;
    right->addWidget(m_wndPicture, 0, Qt::AlignRight | Qt::AlignTop);
    right->addStretch(1);
    right->addWidget(m_wndOk, 0, Qt::AlignRight);

    auto* top = new QHBoxLayout(this);
    top->addWidget(icon);
    top->addSpacing(DialogUnits(this, 6, 0).width());
    top->addLayout(texts, 1);
    top->addLayout(right);
    // Ties the box to its layout's size hint, so it fits the texts of the chosen language and the
    // user can't resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Must stay after the creation of m_wndPicture, which OnInitDialog uses without a null check.
    OnInitDialog();
}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog() {
    if (m_wndPicture->LoadFromResource(IDR_ABOUT_GIF, "GIF")) m_wndPicture->StartDisplay();
    return TRUE;
}

// QDialog's accept and reject both end here, so OK and Escape alike stop the animation.
void CAboutDlg::done(int result) {
    // The animation ends with the box, not later when the box object goes.
    m_wndPicture->StopAnimation();
    QDialog::done(result);
}

void CAboutDlg::ShowModal(QWidget* parent) {
    CAboutDlg dlg(parent);
    dlg.exec();
}
