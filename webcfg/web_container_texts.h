// Why a page of the hidden browser failed, as its device's row tells it, in the three languages.
#pragma once

#include <QString>

#include "res/res_tables.h"

struct CWebContainerTexts {
    // %1 the page, %2 why it failed.
    static const ResText kPageAndReason;
    // %1 the device's address:port, %2 the host:port the page went to.
    static const ResText kLeft;
    // %1 the bound.
    static const ResText kOverDocuments;
    static const ResText kOverForms;
    static const ResText kOverElements;
    static const ResText kOverSteps;
    static const ResText kOverResult;
    // %1 seconds.
    static const ResText kOutOfTime;

    static QString In(const ResText& text, ResLanguage language);
};
