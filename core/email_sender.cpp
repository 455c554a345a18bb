// Tree-file encoding of the e-mail record: the rows are stored row by row (A, B, C of each row).
#include "core/email_sender.h"

namespace {

void Item(CArchive& ar, DWORD& d) {
    if (ar.IsStoring())
        ar.WriteDWORD(d);
    else
        d = ar.ReadDWORD();
}

void Item(CArchive& ar, CString& s) {
    if (ar.IsStoring())
        ar.WriteString(s);
    else
        s = ar.ReadString();
}

}  // namespace

void CEmailSender::Serialize(CArchive& ar) {
    Item(ar, m_dwIP);
    Item(ar, m_strMail0);
    for (int i = 0; i < kRows; ++i) {
        Item(ar, m_strMailRowA[i]);
        Item(ar, m_strMailRowB[i]);
        Item(ar, m_strMailRowC[i]);
    }
    Item(ar, m_strMail1);
    Item(ar, m_strMail2);
    Item(ar, m_dwMail1);
    Item(ar, m_dwMail2);
    Item(ar, m_strMail4);
    Item(ar, m_dwMail3);
    Item(ar, m_strMail3);
    Item(ar, m_dwMail4);
}
