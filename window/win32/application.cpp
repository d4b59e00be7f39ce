#include "application.h"

#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace mantika {

int RunWindowProgram(int argc, char** argv, const char* help,
                     const std::function<TWindow*()>& createForm) {
  const char* programName = argc > 0 ? argv[0] : "program";
  for (const char* p = programName; *p != '\0'; ++p) {
    if (*p == '/' || *p == '\\') programName = p + 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", programName, MANTIKA_VERSION);
      return 0;
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("%s\n", help);
      return 0;
    }
  }
  // The manifest makes the program dpi aware and asks for the common controls 6; said here
  // too for a program started without it.
  SetProcessDPIAware();
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX),
                                      ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 0;
  {
    std::unique_ptr<TWindow> form(createForm());
    form->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (TWindow::TakeKey(message)) continue;
      const HWND root = GetAncestor(message.hwnd, GA_ROOT);
      if (root != nullptr && IsDialogMessageW(root, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    status = static_cast<int>(message.wParam);
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}

}  // namespace mantika
