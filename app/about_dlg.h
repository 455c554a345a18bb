// The About box: the program's icon, name and version, two lines about it, and its animation.
#pragma once

#include <QDialog>

#include "platform/win_types.h"

class CPictureEx;
class QLabel;
class QPushButton;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

    // Runs the box modally (the Help menu's "&About Pembrosk...").
    static void ShowModal(QWidget* parent);

    // Loads resource 147 into the picture and starts it; the box opens all the same when that fails.
    BOOL OnInitDialog();
    CPictureEx* Picture() const { return m_wndPicture; }

    void done(int result) override;

private:
    CPictureEx* m_wndPicture = nullptr;
    QLabel* m_wndVersion = nullptr;
    QPushButton* m_wndOk = nullptr;
};
