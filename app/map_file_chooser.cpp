// Choosing a map picture with the file dialog.
#include "app/map_file_chooser.h"

#include <QDir>
#include <QFileDialog>

// Runs a modal open dialog and hands back its first selected path, restoring the working directory
// on acceptance and cancellation alike.
QString ChooseMapFile(QWidget* parent) {
    const QString saved = QDir::currentPath();
    QFileDialog dialog(parent);
    dialog.setObjectName("mapFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name without a suffix gets this one: "site" becomes "site.BMP".
    dialog.setDefaultSuffix("BMP");
    // The last filter admits any type, so callers can receive a non-picture.
    dialog.setNameFilters({"Map File (*.BMP *.bmp)", "Map File (*.JPG *.jpg)", "All files (*)"});
    QString chosen;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        chosen = dialog.selectedFiles().first();
    }
    QDir::setCurrent(saved);
    return chosen;
}
