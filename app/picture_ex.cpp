// The animated picture control: GIF frames decoded one stand-alone GIF each, played by a thread that
// draws into a back buffer which the control copies to the screen.
#include "app/picture_ex.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPalette>

#include "app/gif_block_parser.h"

namespace {

// Decoded pictures may take as much memory together as one image may take for Qt's image reader, so a
// hostile file with a huge screen or thousands of frames is cut short instead of exhausting memory.
qint64 PictureBudgetBytes() {
    const int mb = QImageReader::allocationLimit();
    return static_cast<qint64>(mb > 0 ? mb : 256) * 1024 * 1024;
}

QImage Decode(const BYTE* data, DWORD size, const char* format) {
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(size), format)) return QImage();
    return image;
}

}  // namespace

CPictureEx::CPictureEx(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

CPictureEx::~CPictureEx() { Unload(); }

void CPictureEx::SetFrameHook(std::function<void(int)> hook) { m_frameHook = std::move(hook); }

BOOL CPictureEx::LoadFromResource(UINT id, const char* type) {
    const QString kind = QString::fromLatin1(type).toLower();
    QFile file(QStringLiteral(":/res/%1/%2.%1").arg(kind).arg(id));
    if (!file.open(QIODevice::ReadOnly)) return FALSE;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) return FALSE;
    return LoadFromMemory(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()));
}

BOOL CPictureEx::LoadFromMemory(const BYTE* data, DWORD size) {
    Unload();
    if (!data || size == 0 || size > static_cast<DWORD>(INT_MAX)) return FALSE;
    m_nDataSize = size;
    const BOOL ok = (size >= 3 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F') ? LoadGif(data, size)
                                                                                      : LoadStill(data, size);
    if (!ok) {
        Unload();
        return FALSE;
    }
    if (!PrepareDC()) {
        Unload();
        return FALSE;
    }
    return TRUE;
}

BOOL CPictureEx::LoadGif(const BYTE* data, DWORD size) {
    m_bGif = TRUE;
    CGifBlockParser parser;
    if (!parser.Attach(data, size)) return FALSE;
    m_sizePicture = QSize(static_cast<int>(parser.ScreenWidth()), static_cast<int>(parser.ScreenHeight()));
    const qint64 budget = PictureBudgetBytes();
    const qint64 screenBytes = qint64(m_sizePicture.width()) * m_sizePicture.height() * 4;
    if (screenBytes > budget) return FALSE;

    const int count = parser.CountFrames();
    if (count == 0) return FALSE;
    if (count == 1) {
        m_picture = Decode(data, size, "GIF");
        return m_picture.isNull() ? FALSE : TRUE;
    }

    qint64 used = 0;
    GifFrameBlock block;
    while (parser.ReadGraphicBlock(block)) {
        QImage picture = Decode(block.gif.data(), static_cast<DWORD>(block.gif.size()), "GIF");
        if (picture.isNull()) continue;
        _GifFrame frame;
        frame.width = block.width;
        frame.height = block.height;
        frame.left = block.left;
        frame.top = block.top;
        frame.delay = block.delay;
        frame.disposal = block.disposal;
        // The decoder lays a frame out on the whole logical screen; keep only the frame's own
        // rectangle, which the animation draws at the frame's place.
        if (picture.size() == m_sizePicture) {
            const QRect own(static_cast<int>(frame.left), static_cast<int>(frame.top),
                            static_cast<int>(frame.width), static_cast<int>(frame.height));
            const QRect inside = own.intersected(picture.rect());
            if (inside.isEmpty()) continue;
            if (inside != picture.rect()) picture = picture.copy(inside);
        }
        used += picture.sizeInBytes();
        if (used > budget) break;
        frame.picture = std::move(picture);
        m_frames.push_back(std::move(frame));
    }
    return m_frames.empty() ? FALSE : TRUE;
}

BOOL CPictureEx::LoadStill(const BYTE* data, DWORD size) {
    m_picture = Decode(data, size, nullptr);
    if (m_picture.isNull()) return FALSE;
    m_sizePicture = m_picture.size();
    return TRUE;
}

BOOL CPictureEx::PrepareDC() {
    if (m_sizePicture.isEmpty()) return FALSE;
    QImage buffer(m_sizePicture, QImage::Format_ARGB32_Premultiplied);
    if (buffer.isNull()) return FALSE;
    setFixedSize(m_sizePicture);
    m_clrBack = palette().color(QPalette::Button);
    buffer.fill(palette().color(QPalette::Window));
    {
        std::lock_guard<std::mutex> lock(m_backLock);
        m_backBuffer = std::move(buffer);
    }
    m_bReady = TRUE;
    return TRUE;
}

void CPictureEx::StartDisplay() {
    if (!m_bReady) return;
    if (IsMultiFrameGif()) {
        // One thread at a time draws the frames.
        if (m_thread.joinable()) return;
        m_thread = std::thread(&CPictureEx::ThreadAnimation, this);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_backLock);
        QPainter painter(&m_backBuffer);
        if (!m_picture.isNull())
            painter.drawImage(QRect(QPoint(0, 0), m_sizePicture), m_picture);
        else if (m_frames.size() == 1)
            // The only frame of a GIF whose other frames did not decode: shown once at its place.
            painter.drawImage(FrameRect(m_frames.front()), m_frames.front().picture);
    }
    update();
}

void CPictureEx::StopAnimation() {
    m_bPlaying = false;
    m_bExit = true;
    m_hExitEvent.SetEvent();
    // Every wait of the thread ends on the event, so it is always joined.
    if (m_thread.joinable()) m_thread.join();
    m_hExitEvent.ResetEvent();
    m_bExit = false;
}

void CPictureEx::Unload() {
    StopAnimation();
    m_picture = QImage();
    m_frames.clear();
    {
        std::lock_guard<std::mutex> lock(m_backLock);
        m_backBuffer = QImage();
    }
    m_saveArea = QImage();
    m_bReady = FALSE;
    m_nFrame = 0;
    m_nDataSize = 0;
    m_bGif = FALSE;
    m_clrBack = Qt::white;
}

BOOL CPictureEx::IsMultiFrameGif() const { return m_bGif && m_frames.size() > 1 ? TRUE : FALSE; }

QImage CPictureEx::BackBuffer() const {
    std::lock_guard<std::mutex> lock(m_backLock);
    return m_backBuffer.copy();
}

QSize CPictureEx::sizeHint() const { return m_sizePicture.isEmpty() ? QWidget::sizeHint() : m_sizePicture; }

void CPictureEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::lock_guard<std::mutex> lock(m_backLock);
    if (!m_backBuffer.isNull()) painter.drawImage(QPoint(0, 0), m_backBuffer);
}

QRect CPictureEx::FrameRect(const _GifFrame& frame) const {
    return QRect(static_cast<int>(frame.left), static_cast<int>(frame.top), static_cast<int>(frame.width),
                 static_cast<int>(frame.height));
}

void CPictureEx::FillRect(const QRect& r, const QColor& c) {
    std::lock_guard<std::mutex> lock(m_backLock);
    QPainter painter(&m_backBuffer);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(r, c);
}

void CPictureEx::SaveArea(const _GifFrame& frame) {
    std::lock_guard<std::mutex> lock(m_backLock);
    const QRect r = FrameRect(frame).intersected(m_backBuffer.rect());
    m_saveArea = m_backBuffer.copy(r);
    m_savePos = r.topLeft();
}

void CPictureEx::RestoreArea() {
    if (m_saveArea.isNull()) return;
    {
        std::lock_guard<std::mutex> lock(m_backLock);
        QPainter painter(&m_backBuffer);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(m_savePos, m_saveArea);
    }
    m_saveArea = QImage();
}

void CPictureEx::Dispose(const _GifFrame& frame) {
    if (frame.disposal == 2)
        FillRect(FrameRect(frame), m_clrBack);
    else if (frame.disposal == 3)
        RestoreArea();
}

void CPictureEx::Invalidate() {
    // Only the GUI thread repaints; the request travels as a queued call that dies with the control.
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
}

void CPictureEx::ThreadAnimation() {
    m_bPlaying = true;
    const int count = static_cast<int>(m_frames.size());
    if (m_nFrame >= count) m_nFrame = 0;
    Dispose(m_frames[m_nFrame]);
    while (!Exiting()) {
        const _GifFrame& frame = m_frames[m_nFrame];
        if (frame.disposal == 3) SaveArea(frame);
        {
            std::lock_guard<std::mutex> lock(m_backLock);
            QPainter painter(&m_backBuffer);
            painter.drawImage(FrameRect(frame), frame.picture);
        }
        Invalidate();
        if (m_frameHook) m_frameHook(m_nFrame);
        if (Exiting()) break;
        // A frame without a control extension (kNoDelay) is shown like a short one, not for 49 days.
        const DWORD ms =
            (frame.delay >= 5 && frame.delay != GifFrameBlock::kNoDelay) ? frame.delay * 10 : kShortDelayMs;
        m_hExitEvent.Wait(ms);
        if (Exiting()) break;
        Dispose(frame);
        if (++m_nFrame >= count) {
            m_nFrame = 0;
            FillRect(m_backBuffer.rect(), m_clrBack);
        }
    }
    m_bPlaying = false;
}
