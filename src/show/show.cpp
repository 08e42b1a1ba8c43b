#include "show/show_window.h"

#include "show/show_state.h"

namespace ss {

TSSWindow::TSSWindow(ShowPlatform& platform, LaunchOptions options)
    : s_(std::make_unique<ShowState>(platform, std::move(options)))
{
}

TSSWindow::~TSSWindow() = default;

void TSSWindow::FormCreate() { s_->FormCreate(); }
void TSSWindow::FormShow() { s_->FormShow(); }
void TSSWindow::DeactivateScrSaver(const InputEvent& event) { s_->DeactivateScrSaver(event); }
void TSSWindow::ActPlay() { s_->ActPlay(); }
void TSSWindow::ActPause() { s_->ActPause(); }
void TSSWindow::ActBack() { s_->ActBack(); }
void TSSWindow::ActNext() { s_->ActNext(); }
void TSSWindow::ActClose() { s_->ActClose(); }
void TSSWindow::ApplicationMinimize() { s_->ApplicationMinimize(); }
void TSSWindow::FormClose() { s_->FormClose(); }
const std::string& TSSWindow::ExitLinkPending() const { return s_->ExitLinkPending; }
bool TSSWindow::Terminated() const { return s_->Terminated; }
int TSSWindow::ExitCode() const { return s_->ExitCode; }
int TSSWindow::MonitorCount() const { return s_->MonitorCount; }
const Bitmap32& TSSWindow::ShownFrame(int m) const { return s_->ShownFrame[size_t(m)]; }
ShowState& TSSWindow::State() { return *s_; }

void TSSWindow::AdoptPreparedPicture(PicturePrefetch prepared) { s_->Prefetch = std::move(prepared); }

} // namespace ss
