/*
 * Moves the player's progress between devices as a code, working as a small state machine over the
 * window's frames. The constructor builds the pieces and ties them to frames, taps change the
 * frame, and onFrame prepares what the new frame needs. Issuing goes from the menu through
 * showCode to drawQr; importing goes from typed, which keeps the decoded values in read_, through
 * the Confirm question to replace. Entering a frame can overwrite messageText_ and clear read_, so
 * methods that report a result change frame first and write their message afterwards.
 */
#include "web/transfer_window.hpp"

#include <map>
#include <utility>
#include <vector>

#include "app/app_root.hpp"
#include "app/record_code.hpp"
#include "app/record_transfer.hpp"
#include "app/sound.hpp"
#include "art/palette.hpp"
#include "platform/platform.hpp"
#include "stage/button.hpp"
#include "stage/stage.hpp"
#include "story/cast.hpp"
#include "ui/pieces.hpp"
#include "ui/window_frame.hpp"
#include "web/qr_matrix.hpp"

namespace lumi {

namespace {

// These are the clip's own frame numbers, counted from 1. Done doubles as the frame count given to
// Clip, and kMessageBox in onFrame is indexed by them, so a new frame needs changes in both
// places.
enum Frame { Idle = 1, Menu, Issue, Enter, Confirm, Done };

constexpr Color kHint = rgb(0x8a6a78);
constexpr int kGroupsPerLine = 4;
constexpr std::size_t kFieldLine = 34, kFieldLines = 4;
constexpr int kQuietModules = 4;  // the light margin a QR reader needs around the symbol

// The picture is centred on x, y; from and to are the first and last window frame that show the
// button.
Button* addButton(Clip& parent, const char* name, const char* art, const char* caption, Color color, double x,
                  double y, int from, int to) {
  auto* b = parent.add<Button>(name, Look::picture(art, {-120, -48, 240, 96}));
  b->caption(caption, 30, color);
  b->x = x;
  b->y = y;
  b->showOnFrames(from, to);
  return b;
}

// The code as a person copies it: four groups a line, each line ending in its "-".
std::string grouped(const std::string& code) {
  std::string out;
  int groups = 0;
  for (char c : code) {
    out += c;
    // The group count moves only on a dash, since && skips the increment otherwise; the breaks
    // fall after the 4th dash, the 8th and so on.
    if (c == '-' && ++groups % kGroupsPerLine == 0) out += '\n';
  }
  return out;
}

// What was typed, in lines that fit the field; the end shows when it is long.
std::string fieldLines(const std::string& text) {
  std::string flat;
  for (char c : text)
    if (c != '\n' && c != '\r') flat += c;
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < flat.size(); i += kFieldLine) lines.push_back(flat.substr(i, kFieldLine));
  // Keeps the tail, where typing happens: 140 bytes make five lines (four of 34 and one of 4), so
  // first is 1 and the last four show behind an "…".
  std::size_t first = lines.size() > kFieldLines ? lines.size() - kFieldLines : 0;
  std::string out = first ? "…" : "";
  for (std::size_t i = first; i < lines.size(); ++i) out += (i > first ? "\n" : "") + lines[i];
  return out;
}

// Breaks a message into lines of at most `width` characters, after its 。 and 、 where it can.
std::string wrapped(const std::string& text, std::size_t width) {
  // count and countAtStop are in characters, while lastStop is a byte offset into line; kana take
  // three bytes, so the two must not be mixed.
  std::string out, line;
  std::size_t count = 0, lastStop = std::string::npos, countAtStop = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    auto c = static_cast<unsigned char>(text[i]);
    // The UTF-8 lead byte tells how many bytes the character has, so a line is never cut inside
    // one.
    if (c >= 0xf0)
      len = 4;
    else if (c >= 0xe0)
      len = 3;
    else if (c >= 0xc0)
      len = 2;
    std::string ch = text.substr(i, len);
    i += len;
    if (ch == "\n") {
      out += line + "\n";
      line.clear();
      count = 0;
      lastStop = std::string::npos;
      continue;
    }
    line += ch;
    ++count;
    if (ch == "。" || ch == "、") {
      lastStop = line.size();
      countAtStop = count;
    }
    // The test on i avoids a line break after the very last character, which would leave an empty
    // line.
    if (count >= width && i < text.size()) {
      // A 。 or 、 is used only if it leaves the line at least half full: with width 12, one at the
      // 6th character or later. Otherwise the line is cut at its full width.
      std::size_t cut = lastStop != std::string::npos && countAtStop * 2 >= width ? lastStop : line.size();
      out += line.substr(0, cut) + "\n";
      line.erase(0, cut);
      // What follows the stop carries over: a stop at character 8 of 12 starts the next line with
      // 4 already counted.
      count = cut == lastStop ? count - countAtStop : 0;
      lastStop = std::string::npos;
    }
  }
  return out + line;
}

// The number is range-checked before boyfriend() is called, so a record without a valid one reads
// as "まだいません".
std::string summaryText(const RecordSummary& s) {
  std::string who = s.boyfriend >= 1 && s.boyfriend <= kBoyfriendCount
                        ? std::string(boyfriend(s.boyfriend).name) + "　ステージ " + std::to_string(s.stage)
                        : std::string("まだいません");
  return "彼氏：" + who + "\nハート " + std::to_string(s.hearts) + "　アルバム " +
         std::to_string(s.pictures) + "/25枚";
}

}  // namespace

TransferWindowMc::TransferWindowMc() : Clip("transferWindow", Done) {
  addWindowFrame(*this, kPanel, "", Menu, Done);
  addWindowTitle(*this, kPanel, "引き継ぎ", Menu, Menu);
  addWindowTitle(*this, kPanel, "コードを発行", Issue, Issue);
  addWindowTitle(*this, kPanel, "コードを入力", Enter, Enter);
  addWindowTitle(*this, kPanel, "引き継ぎの確認", Confirm, Confirm);
  addWindowTitle(*this, kPanel, "引き継ぎ", Done, Done);

  issueBtn_ =
      addButton(*this, "issueBtn", "ui/button_rose", "コードを発行", palette::white, 320, 494, Menu, Menu);
  enterBtn_ =
      addButton(*this, "enterBtn", "ui/button_rose", "コードを入力", palette::white, 320, 596, Menu, Menu);
  // On the choices while the last import can be undone, and right after an import.
  undoBtn_ =
      addButton(*this, "undoBtn", "ui/button_cream", "元に戻す", palette::deepRose, 320, 698, Menu, Done);
  okBtn_ = addButton(*this, "okBtn", "ui/button_rose", "閉じる", palette::white, 470, 800, Done, Done);

  // The QR code sits on its own light square; its modules are added when a code is made.
  auto square = std::make_unique<Clip>("qr");
  square->setLook(Look::fill(kQrBox, palette::white, 8));
  square->showOnFrame(Issue);
  // The clip tree owns the square; qr_ only points at it, so drawQr can swap the modules inside.
  qr_ = addChild(std::move(square));
  codeText_ = addText(*this, "codeText", "", {294, 444, 316, 248}, 22, palette::ink);
  codeText_->showOnFrame(Issue);
  copyBtn_ = addButton(*this, "copyBtn", "ui/button_rose", "コピー", palette::white, 452, 748, Issue, Issue);

  auto field = std::make_unique<Clip>("field");
  field->setLook(Look::fill(kFieldBox, palette::white, 14));
  field->mutableLook().outline = palette::rose;
  field->showOnFrame(Enter);
  Clip* f = addChild(std::move(field));
  fieldText_ =
      addText(*f, "fieldText", "", {kFieldBox.x + 14, kFieldBox.y + 8, kFieldBox.w - 28, kFieldBox.h - 16},
              22, palette::ink);
  // Frame 1 here belongs to the field clip this text stands in, not to the window; the field
  // itself appears on Enter.
  fieldText_->showOnFrame(1);
  pasteBtn_ =
      addButton(*this, "pasteBtn", "ui/button_cream", "貼り付け", palette::deepRose, 170, 800, Enter, Enter);
  nextBtn_ =
      addButton(*this, "nextBtn", "ui/button_rose", "引き継ぐ", palette::white, 470, 800, Enter, Enter);

  yesBtn_ =
      addButton(*this, "yesBtn", "ui/button_rose", "置き換える", palette::white, 470, 800, Confirm, Confirm);
  noBtn_ =
      addButton(*this, "noBtn", "ui/button_cream", "やめる", palette::deepRose, 170, 800, Confirm, Confirm);

  messageText_ = addText(*this, "messageText", "", {36, 590, 568, 150}, 24, palette::ink);
  messageText_->showOnFrames(Menu, Done);

  auto cross = std::make_unique<Button>("closeBtn", Look::picture("ui/close", {-30, -30, 60, 60}));
  cross->setHitShape(HitShape::rect({-44, -44, 88, 88}));  // a finger's width around the small cross
  cross->x = kPanel.x + kPanel.w - 40;
  cross->y = kPanel.y + 40;
  cross->showOnFrames(Menu, Done);
  closeBtn_ = static_cast<Button*>(addChild(std::move(cross)));

  issueBtn_->onTap([this] {
    tapped(issueBtn_);
    showCode();
  });
  enterBtn_->onTap([this] {
    tapped(enterBtn_);
    gotoAndStop(Enter);
  });
  copyBtn_->onTap([this] {
    tapped(copyBtn_);
    bool copied = stage()->system().copyText(code_);
    messageText_->setText(copied ? "コピーしました"
                                 : wrapped("コピーできませんでした。文字を選んでコピーしてください", 12));
  });
  pasteBtn_->onTap([this] {
    tapped(pasteBtn_);
    stage()->system().pasteIntoTextField();
  });
  nextBtn_->onTap([this] {
    // Confirm dereferences read_, so the way there stays shut until a code has been decoded.
    if (!read_) return;
    tapped(nextBtn_);
    gotoAndStop(Confirm);
  });
  yesBtn_->onTap([this] {
    tapped(yesBtn_);
    replace();
  });
  noBtn_->onTap([this] {
    tapped(noBtn_);
    // Going back to Enter starts over: onFrame calls typed with an empty text, which drops the
    // decoded values.
    gotoAndStop(Enter);
  });
  undoBtn_->onTap([this] {
    tapped(undoBtn_);
    undo();
  });
  closeBtn_->onTap([this] {
    tapped(closeBtn_);
    close();
  });
  okBtn_->onTap([this] {
    tapped(okBtn_);
    close();
  });
  stop();
}

void TransferWindowMc::tapped(Button* b) {
  b->playOff();
  sfx::play(*stage(), sfx::click);
}

void TransferWindowMc::open() {
  if (AppRootMc* root = AppRootMc::of(*this)) root->windowOpened();
  stage()->trace("window open " + name());
  messageText_->setText("");
  gotoAndStop(Menu);
}

// Once the frame is Idle, a later onDetach returns at once, so the root hears windowClosed a
// single time for this opening.
void TransferWindowMc::close() {
  stage()->system().closeTextField();
  gotoAndStop(Idle);
  if (AppRootMc* root = AppRootMc::of(*this)) root->windowClosed();
  stage()->trace("window close " + name());
}

// Covers removal while the window still shows, when close has not run: the text field would stay
// open and the root would go on counting a window as open.
void TransferWindowMc::onDetach() {
  if (currentFrame() == Idle) return;
  stage()->system().closeTextField();
  if (AppRootMc* root = AppRootMc::of(*this)) root->windowClosed();
}

void TransferWindowMc::onFrame(int frame) {
  stop();
  Stage& s = *stage();
  // Where the message goes on each frame: below or beside what the frame shows.
  constexpr Rect kMessageBox[] = {{},
                                  {},
                                  {36, 746, 568, 96},
                                  {36, 700, 292, 96},
                                  {36, 588, 568, 162},
                                  {36, 444, 568, 300},
                                  {36, 444, 568, 300}};
  messageText_->mutableLook().box = kMessageBox[frame];
  // Done is reached only after a successful import, so undo is offered there unasked; on the menu
  // the record decides.
  undoBtn_->visible = frame == Done || (frame == Menu && canUndoImport(s.record()));
  // On Done the button moves to the left of okBtn_; on the menu it stands below the two choices.
  undoBtn_->x = frame == Done ? 170 : 320;
  undoBtn_->y = frame == Done ? 800 : 698;
  if (frame == Enter) {
    typed("");
    s.system().openTextField(kFieldBox, [this](const std::string& text) { typed(text); });
    // Where the system draws the field's text itself, the game's copy is hidden so the text does
    // not appear twice.
    fieldText_->visible = !s.system().drawsTextField();
  } else {
    // Runs on entering every frame but Enter, even when no field was opened, as on the way from
    // Idle to Menu.
    s.system().closeTextField();
  }
  if (frame == Confirm) {
    messageText_->setText("いまの記録を、このコードの記録に\n置き換えます。よろしいですか？\n\n" +
                          summaryText(summarize(*read_)));
  }
}

void TransferWindowMc::showCode() {
  CodeMade made = makeRecordCode(stage()->record());
  code_ = made.code;
  gotoAndStop(Issue);
  codeText_->setText(grouped(code_));
  // The box beside the QR code is 292 wide; 12 full-width characters at size 24 take about 288.
  messageText_->setText(code_.empty() ? wrapped(made.problem.message, 12) : "");
  copyBtn_->visible = !code_.empty();
  drawQr();
}

void TransferWindowMc::drawQr() {
  while (qr_->numChildren() > 0) qr_->removeChild(qr_->childAt(0));
  // With no code the matrix has size 0: the old modules are already gone and the white square
  // stays blank.
  QrMatrix m = code_.empty() ? QrMatrix{} : qrOf(code_);
  if (m.size == 0) return;
  // The margin counts on both sides: 33 modules give 248 / 41, about 6.05 a module, and the first
  // one starts about 24 in from the edge.
  double unit = kQrBox.w / (m.size + 2 * kQuietModules);
  double left = kQrBox.x + kQuietModules * unit, top = kQrBox.y + kQuietModules * unit;
  // Dark runs of a row, grown downward while the next rows repeat them: a few hundred
  // rectangles instead of thousands of modules.
  std::map<std::pair<int, int>, Rect> open;
  auto flush = [&](std::map<std::pair<int, int>, Rect>& rects) {
    for (auto& [span, r] : rects) {
      auto c = std::make_unique<Clip>("module");
      c->setLook(Look::fill(r, palette::ink));
      c->setHitShape(HitShape::nothing());
      qr_->addChild(std::move(c));
    }
  };
  // One extra pass at row == m.size finds no runs, so next stays empty and flush draws those that
  // reach the bottom row.
  for (int row = 0; row <= m.size; ++row) {
    std::map<std::pair<int, int>, Rect> next;
    for (int column = 0; row < m.size && column < m.size;) {
      if (!m.at(column, row)) {
        ++column;
        continue;
      }
      int firstColumn = column;
      while (column < m.size && m.at(column, row)) ++column;
      // The key is the first column and the one past the last: columns 2 to 4 dark in two
      // successive rows share the key (2, 5) and become one rectangle, three units wide and two
      // high.
      auto span = std::make_pair(firstColumn, column);
      auto it = open.find(span);
      if (it != open.end()) {
        it->second.h += unit;
        next.emplace(span, it->second);
        // Taken out of open, the growing run escapes the flush below, which draws just the runs
        // that ended above this row.
        open.erase(it);
      } else {
        next.emplace(span,
                     Rect{left + firstColumn * unit, top + row * unit, (column - firstColumn) * unit, unit});
      }
    }
    flush(open);
    open = std::move(next);
  }
}

void TransferWindowMc::typed(const std::string& text) {
  // Where the game draws the field: a hint while it is empty, then the text with a caret.
  fieldText_->mutableLook().color = text.empty() ? kHint : palette::ink;
  fieldText_->setText(text.empty() ? "ここにコードを入力" : fieldLines(text) + "|");
  if (text.empty()) {
    // read_ and the visibility of nextBtn_ change together, here and below, so the button shows
    // only while there are values to import.
    read_.reset();
    nextBtn_->visible = false;
    messageText_->setText("ほかの端末で発行したコードを\n貼り付けてください");
    return;
  }
  CodeRead read = readRecordCode(text);
  read_ = std::move(read.values);
  nextBtn_->visible = read_.has_value();
  messageText_->setText(read_ ? "このコードの記録：\n" + summaryText(summarize(*read_))
                              : wrapped(read.problem.message, 22));
}

void TransferWindowMc::replace() {
  Stage& s = *stage();
  TransferOutcome done = importRecord(s.record(), *read_);
  if (!done.ok) {
    // Entering Enter writes the field's hint and clears read_, so the failure message has to come
    // after the frame change, and the code must be given again.
    gotoAndStop(Enter);
    messageText_->setText(done.message);
    return;
  }
  s.trace("record replaced");
  gotoAndStop(Done);
  // The summary is taken from the live record after the import, not from read_, so it shows what
  // is now stored.
  messageText_->setText(done.message + "！\n" + summaryText(summarize(s.record().values())));
  if (onRecordReplaced) onRecordReplaced();
}

void TransferWindowMc::undo() {
  Stage& s = *stage();
  TransferOutcome done = undoImport(s.record());
  if (done.ok) s.trace("record restored");
  // The restore comes before the frame change, so coming from Done the menu's canUndoImport check
  // sees the restored record. A failed undo also ends on the menu, with its message, but does not
  // call onRecordReplaced.
  gotoAndStop(Menu);
  messageText_->setText(done.message);
  if (done.ok && onRecordReplaced) onRecordReplaced();
}

}  // namespace lumi
