// The open-file dialog for a map picture, shared by "Add UPS Group" and "Backgroung Map".
#pragma once

#include <QString>

class QWidget;

// Lets the user pick a BMP or JPEG picture (either case of the extension); the chosen path, or empty when
// the dialog was cancelled. The current directory is the same afterwards, so relative map paths keep
// their meaning.
QString ChooseMapFile(QWidget* parent);
