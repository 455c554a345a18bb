// The texts of the hidden browser's page failures.
#include "webcfg/web_container_texts.h"

// clang-format off
const ResText CWebContainerTexts::kPageAndReason = {
    "%1: %2",
    "%1：%2",
    "%1：%2",
};
const ResText CWebContainerTexts::kLeft = {
    "the page left %1 for %2",
    "頁面離開了 %1，轉往 %2",
    "页面离开了 %1，转往 %2",
};
const ResText CWebContainerTexts::kOverDocuments = {
    "the page holds more than %1 documents and frames",
    "頁面含有超過 %1 個文件與框架",
    "页面含有超过 %1 个文档与框架",
};
const ResText CWebContainerTexts::kOverForms = {
    "a document of the page holds more than %1 forms",
    "頁面的一個文件含有超過 %1 個表單",
    "页面的一个文档含有超过 %1 个表单",
};
const ResText CWebContainerTexts::kOverElements = {
    "a form of the page holds more than %1 elements",
    "頁面的一個表單含有超過 %1 個元素",
    "页面的一个表单含有超过 %1 个元素",
};
const ResText CWebContainerTexts::kOverSteps = {
    "the page holds more than %1 forms in all",
    "頁面共含有超過 %1 個表單",
    "页面共含有超过 %1 个表单",
};
const ResText CWebContainerTexts::kOverResult = {
    "the page's script answered more than %1 characters",
    "頁面腳本的回應超過 %1 個字元",
    "页面脚本的回应超过 %1 个字符",
};
const ResText CWebContainerTexts::kOutOfTime = {
    "the page did not end within %1 s",
    "頁面未在 %1 秒內結束",
    "页面未在 %1 秒内结束",
};
// clang-format on

QString CWebContainerTexts::In(const ResText& t, ResLanguage language) {
    const char* s = t.en;
    if (language == ResLanguage::TraditionalChinese && t.zhTW && *t.zhTW) s = t.zhTW;
    if (language == ResLanguage::SimplifiedChinese && t.zhCN && *t.zhCN) s = t.zhCN;
    return QString::fromUtf8(s);
}
