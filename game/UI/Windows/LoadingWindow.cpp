#include "UI/Windows/LoadingWindow.h"

#include "Frame/Send.h"

void LoadingWindow::InitMsg() { Send::RegisterMsg(SendType::LoadingProgress, {this, &LoadingWindow::OnLoadingProgress}); }
void LoadingWindow::ClearMsg() { Send::UnregisterMsg(SendType::LoadingProgress, {this, &LoadingWindow::OnLoadingProgress}); }
