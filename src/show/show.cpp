/*
 * Each Show call forwards to the one ShowState that s_ owns, built from the services and options,
 * so every handler, panel command and query acts on that shared state.
 */
#include "show/show.h"

#include "show/show_state.h"

namespace ss {

Show::Show(ShowServices services, LaunchOptions options) : s_(std::make_unique<ShowState>(services, std::move(options)))
{}

// Defined here, where ShowState is a complete type, so the unique_ptr can destroy it.
Show::~Show() = default;

void Show::AdoptPreparedPicture(PicturePrefetch prepared)
{
    // AddShowComponents moves OpeningPicture into the decoding-ahead component, so this must run
    // before that.
    s_->OpeningPicture = std::move(prepared);
}
void Show::FormCreate()
{
    s_->FormCreate();
}
void Show::FormShow()
{
    s_->FormShow();
}
void Show::DeactivateScrSaver(const InputEvent& event)
{
    s_->DeactivateScrSaver(event);
}
void Show::ActPlay()
{
    s_->ActPlay();
}
void Show::ActPause()
{
    s_->ActPause();
}
void Show::ActBack()
{
    s_->ActBack();
}
void Show::ActNext()
{
    s_->ActNext();
}
void Show::ActClose()
{
    s_->ActClose();
}
void Show::ApplicationMinimize()
{
    s_->ApplicationMinimize();
}
void Show::FormClose()
{
    s_->FormClose();
}
bool Show::Terminated() const
{
    return s_->Terminated;
}
int Show::ExitCode() const
{
    return s_->ExitCode;
}
int Show::MonitorCount() const
{
    return s_->MonitorCount;
}
const Bitmap32& Show::ShownFrame(int m) const
{
    // operator[] does no bounds check, so m must index an existing frame.
    return s_->ShownFrame[size_t(m)];
}
ShowState& Show::State()
{
    return *s_;
}

}  // namespace ss
