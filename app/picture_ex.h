// The animated picture control: shows a picture from memory or from the program's resources; a GIF with
// several frames is played by a thread of its own with each frame's delay and disposal method.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QWidget>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sync.h"
#include "platform/win_types.h"

class CPictureEx : public QWidget {
    Q_OBJECT
public:
    // One frame of an animated GIF: its picture (the frame's own rectangle), where it goes on the logical
    // screen, its delay in hundredths (GifFrameBlock::kNoDelay without a control extension) and disposal.
    struct _GifFrame {
        QImage picture;
        DWORD width = 0;
        DWORD height = 0;
        DWORD left = 0;
        DWORD top = 0;
        DWORD delay = 0;
        DWORD disposal = 0;
    };

    // Shown for delays below 5 hundredths and for a frame without a control extension.
    static constexpr DWORD kShortDelayMs = 100;

    explicit CPictureEx(QWidget* parent = nullptr);
    ~CPictureEx() override;

    // The resource ":/res/<type>/<id>.<type>" (type in lower case), e.g. 147 and "GIF".
    BOOL LoadFromResource(UINT id, const char* type);
    // Parses and loads the data; TRUE when a picture or at least one frame was loaded and the back buffer
    // made. The data is copied where needed, so the caller may free it at once.
    BOOL LoadFromMemory(const BYTE* data, DWORD size);
    // An animated GIF starts the animation thread; a still picture is drawn once.
    void StartDisplay();
    // Ends and joins the animation thread; its waits end at once.
    void StopAnimation();
    void Unload();
    BOOL IsMultiFrameGif() const;

    // Called on the animation thread each time a frame has been drawn into the back buffer, with the
    // frame's index. Set it only while no animation runs.
    void SetFrameHook(std::function<void(int frame)> hook);
    bool IsAnimationRunning() const { return m_thread.joinable(); }
    QSize PictureSize() const { return m_sizePicture; }
    const std::vector<_GifFrame>& Frames() const { return m_frames; }
    // A copy of the back buffer as it is now (null before a load).
    QImage BackBuffer() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BOOL LoadGif(const BYTE* data, DWORD size);
    BOOL LoadStill(const BYTE* data, DWORD size);
    BOOL PrepareDC();
    void ThreadAnimation();
    // True when the thread is to end: after each render and after each wait.
    bool Exiting() const { return m_bExit.load(); }
    void FillRect(const QRect& r, const QColor& c);
    void SaveArea(const _GifFrame& frame);
    void RestoreArea();
    // Disposal method 2 clears the frame's rectangle to the background, 3 puts back what was under it.
    void Dispose(const _GifFrame& frame);
    QRect FrameRect(const _GifFrame& frame) const;
    void Invalidate();

    QSize m_sizePicture;
    QColor m_clrBack = Qt::white;
    int m_nFrame = 0;
    DWORD m_nDataSize = 0;
    BOOL m_bGif = FALSE;
    std::atomic<bool> m_bPlaying{false};
    std::atomic<bool> m_bExit{false};
    BOOL m_bReady = FALSE;

    // The back buffer is drawn by the animation thread (or by StartDisplay on the GUI thread) and copied
    // to the screen by paintEvent; m_backLock keeps them apart.
    mutable std::mutex m_backLock;
    QImage m_backBuffer;
    // The area under a frame with disposal method 3 while that frame is shown; animation thread only.
    QImage m_saveArea;
    QPoint m_savePos;

    std::thread m_thread;
    CEvent m_hExitEvent{true, false};
    QImage m_picture;
    std::vector<_GifFrame> m_frames;
    std::function<void(int)> m_frameHook;
};
