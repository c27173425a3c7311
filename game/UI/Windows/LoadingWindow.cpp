/*
 * Holds the loading progress subscription from InitMsg until ClearMsg lets it go.
 */
#include "UI/Windows/LoadingWindow.h"

#include "Frame/Send.h"

void LoadingWindow::InitMsg() { progressSub_ = Send::Listen(SendType::LoadingProgress, this, &LoadingWindow::OnLoadingProgress); }
void LoadingWindow::ClearMsg() { progressSub_.Reset(); }
