#pragma once
// TransferWindowMc (`transferWindow`), the settings screen's 引き継ぎ window: the progress as
// a transfer code to carry to another phone or browser, and a code from one taken in.
//
// Frames: 1 idle (nothing shown); 2 the two choices (and undoing the last import, while it can
// be undone); 3 コードを発行: the code as grouped text, its QR code and a copy button;
// 4 コードを入力: a text field, what the typed code holds or what is wrong with it; 5 the
// question before the progress is replaced; 6 done, with the way back.
// While it shows, the root's `windowOpen` is set, as for every window: the Back key leaves it alone.
// It lies below the screen's ad window, whose page stays where it is.
#include <functional>
#include <optional>
#include <string>

#include "app/save_record.hpp"
#include "stage/clip.hpp"

namespace lumi {

class Button;

class TransferWindowMc : public Clip {
 public:
  static constexpr Rect kPanel{16, 364, 608, 492};
  static constexpr Rect kQrBox{36, 444, 248, 248};
  static constexpr Rect kFieldBox{40, 446, 560, 132};

  TransferWindowMc();
  void open();

  const std::string& code() const { return code_; }
  // Runs after the record was replaced or put back, for the screen to show the new values.
  std::function<void()> onRecordReplaced;

 protected:
  void onFrame(int frame) override;
  void onDetach() override;

 private:
  void close();
  void showCode();
  void drawQr();
  void typed(const std::string& text);
  void replace();
  void undo();
  void tapped(Button* b);

  Button* issueBtn_ = nullptr;
  Button* enterBtn_ = nullptr;
  Button* undoBtn_ = nullptr;
  Button* closeBtn_ = nullptr;
  Button* copyBtn_ = nullptr;
  Button* pasteBtn_ = nullptr;
  Button* nextBtn_ = nullptr;
  Button* yesBtn_ = nullptr;
  Button* noBtn_ = nullptr;
  Button* okBtn_ = nullptr;
  Clip* codeText_ = nullptr;
  Clip* qr_ = nullptr;
  Clip* fieldText_ = nullptr;
  Clip* messageText_ = nullptr;
  std::string code_;
  std::optional<SaveRecord::Map> read_;  // what the typed code holds, when it is whole
};

}  // namespace lumi
