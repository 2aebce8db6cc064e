/*
 * Holds the window's layout as compile-time tables and hands out read-only views of them. Small
 * builder functions turn one line of numbers into a full ControlDesign, and kControls gathers the
 * rows, with their Items spans pointing back at the item arrays. A check during compilation then
 * ties the rows to the control list of Controls.h. Item order carries meaning: the dialog passes
 * on the selected index, not the text, so moving an entry changes what a choice stands for.
 */
#include "dialog/FormDesign.h"

#include <algorithm>
#include <array>

#include "exchange/EndKinds.h"

namespace kx52::design {
namespace {

using K = ControlKind;
using SV = std::u16string_view;

// Filled during compilation from kEndKinds, in the same order and number, so an index picked in
// ComboBox1 or ComboBox2 is also the index into kEndKinds. A kind added there appears in both
// lists without a change here.
constexpr auto kEndMarks = [] {
  std::array<SV, kEndKinds.size()> items{};
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = kEndKinds[i].Item;
  return items;
}();

// Each position equals the count of decimals, from 0 for "1" to 8 for "0.00000001". An entry put
// in the middle would shift the precision meant by the ones after it.
constexpr std::array<SV, 9> kPrecisions = {
    u"1",      u"0.1",     u"0.01",     u"0.001",     u"0.0001",
    u"0.00001", u"0.000001", u"0.0000001", u"0.00000001",
};

// The index goes unchanged into DimSettings::Rounding: 0 cuts off, 1 rounds up, 2 rounds half up.
// ComboBox5 starts at 2, so a reordering here must be matched in its row.
constexpr std::array<SV, 3> kRoundings = {u"切り捨て", u"切り上げ", u"四捨五入"};

// Index 0 is "without" and 1 is "with", so ZeroDisplay can be read like a flag once a choice is
// made.
constexpr std::array<SV, 2> kZeroDisplay = {u"無", u"有"};
// Index 0 is millimetres and 1 is metres, as DimSettings::ValueUnit receives it.
constexpr std::array<SV, 2> kUnits = {u"mm", u"ｍ"};

// Leading and inner blanks are ideographic spaces U+3000.
constexpr std::array<SV, 32> kHelp = {
    u"◇追加寸法線の設定は",
    u"　水平・垂直寸法線等の",
    u"　設定とは別に呼出・",
    u"　登録しており、",
    u"　それらの設定を",
    u"　共有利用していません",
    u"　",
    u"◇寸法値の水平位置を",
    u"　指定出来る追加寸法線",
    u"　を作図します",
    u"◇寸法値の位置指定は",
    u"　寸法値が中央の場合は",
    u"　　　中下点基準",
    u"　寸法値が左出しの場合は",
    u"　　　右下点基準　",
    u"　寸法値が右出しの場合は",
    u"　　　左下点基準",
    u"　となります",
    u"◇寸法値が寸法補助線間",
    u"　及び、寸法補助線と",
    u"　重なる場合には",
    u"　逆矢印にはなりません",
    u"　",
    u"◆ブロック図形内のもの",
    u"　は処理出来ませんので",
    u"　御注意下さい。",
    u"　ブロック編集内で行う",
    u"　場合には、本ソフトを",
    u"　Jw_cadのインストール・",
    u"　フォルダに配置して",
    u"　実行を行う必要がある",
    u"　場合があります。",
};

// The client size must agree with the two panels in kControls: both are 510 wide, and their
// heights 366 + 41 add up to 407.
constexpr WindowDesign kForm1 = {
    .Caption = u"kx52－追加寸法線Ｂ",
    .ClientWidth = 510,
    .ClientHeight = 407,
    .Color = kColorMoneyGreen,
    .Font = {u"Tahoma", 13, false},
    .Sizeable = false,
    .MaximizeBox = false,
    .MinimizeBox = true,
    .DesignLeft = 0,
    .DesignTop = 0,
};

// The name comes from a ListedControl, so a misspelt control fails to compile instead of producing
// a row nobody finds. The kind is set here, and the static_assert below compares it with the
// listed one. An index of -1 leaves the list without a selection, as ComboBox3 needs because its
// items are empty.
constexpr ControlDesign Combo(ListedControl c, int l, int t, int w, int h, int tab,
                              std::span<const SV> items, int index) {
  return {.Name = c.Name, .Kind = K::ComboBox, .Parent = "Panel1", .Left = l, .Top = t,
          .Width = w, .Height = h, .TabOrder = tab, .TabStop = true, .Items = items,
          .ItemIndex = index, .ImeOff = true};
}

// The initial text travels in Caption, where InitFromDesign picks it up. The boxes read as numbers
// pass imeOff as true; the prefix and suffix boxes, Edit2 and Edit3, pass false so that Japanese
// text can be typed.
constexpr ControlDesign Edit(ListedControl c, int l, int t, int w, int h, int tab,
                             SV text, int maxLength, bool imeOff) {
  return {.Name = c.Name, .Kind = K::Edit, .Parent = "Panel1", .Left = l, .Top = t,
          .Width = w, .Height = h, .TabOrder = tab, .TabStop = true, .Caption = text,
          .MaxLength = maxLength, .ImeOff = imeOff};
}

// A row has no field for a checked state, so a box that should start checked needs more than a
// change to its row.
constexpr ControlDesign Check(ListedControl c, int l, int t, int w, int h, int tab,
                              SV caption) {
  return {.Name = c.Name, .Kind = K::CheckBox, .Parent = "Panel1", .Left = l, .Top = t,
          .Width = w, .Height = h, .TabOrder = tab, .TabStop = true, .Caption = caption};
}

// The first item starts selected, and two columns place the two items of kZeroDisplay or kUnits
// side by side.
constexpr ControlDesign Radio(ListedControl c, int l, int t, int w, int h, int tab,
                              SV caption, std::span<const SV> items) {
  return {.Name = c.Name, .Kind = K::RadioGroup, .Parent = "Panel1", .Left = l, .Top = t,
          .Width = w, .Height = h, .TabOrder = tab, .TabStop = true, .Caption = caption,
          .Items = items, .ItemIndex = 0, .Columns = 2};
}

// Takes the name as plain text instead of a ListedControl. TabOrder keeps its default of -1 and
// TabStop stays false, so these labels take no part in the focus order.
constexpr ControlDesign Label(std::string_view name, int l, int t, int w, int h, SV caption) {
  return {.Name = name, .Kind = K::Label, .Parent = "Panel1", .Left = l, .Top = t,
          .Width = w, .Height = h, .Caption = caption};
}

// Panels come before their children, so code that creates controls in row order finds each parent
// already made. TabOrder is counted within a parent: Button1 and Memo1 both have 0, in Panel2 and
// Panel1. Memo1 keeps its number but is no tab stop, so tabbing through Panel1 begins at ComboBox1
// with 1. The array deduces its length from the rows, so adding one needs no count to be updated.
constexpr std::array kControls = {
    // Panels: Panel1 fills the client area above Panel2, which is docked at the bottom.
    ControlDesign{.Name = "Panel1", .Kind = K::Panel, .Parent = "Form1", .Left = 0, .Top = 0,
                  .Width = 510, .Height = 366, .TabOrder = 0, .TabStop = false,
                  .Alignment = Align::Client, .Color = kColorMoneyGreen},
    ControlDesign{.Name = "Panel2", .Kind = K::Panel, .Parent = "Form1", .Left = 0, .Top = 366,
                  .Width = 510, .Height = 41, .TabOrder = 1, .TabStop = false,
                  .Alignment = Align::Bottom, .Color = kColorMoneyGreen},

    // Panel2: the two buttons.
    ControlDesign{.Name = "Button1", .Kind = K::Button, .Parent = "Panel2", .Left = 4, .Top = 4,
                  .Width = 85, .Height = 35, .TabOrder = 0, .TabStop = true,
                  .Caption = u"ＯＫ (&Y)", .IsDefault = true},
    ControlDesign{.Name = "Button2", .Kind = K::Button, .Parent = "Panel2", .Left = 100, .Top = 4,
                  .Width = 130, .Height = 35, .TabOrder = 1, .TabStop = true,
                  .Caption = u"キャンセル (&N)", .IsCancel = true},

    // Panel1: the help text, read-only and skipped by Tab.
    ControlDesign{.Name = "Memo1", .Kind = K::Memo, .Parent = "Panel1", .Left = 312, .Top = 0,
                  .Width = 193, .Height = 225, .TabOrder = 0, .TabStop = false,
                  .Items = kHelp, .Color = kColorMemo, .ReadOnly = true,
                  .VerticalScrollBar = true, .WordWrap = false, .WantReturns = false},

    // Panel1: the setting controls in focus order.
    Combo(listed::ComboBox1, 48, 4, 81, 24, 1, kEndMarks, 0),
    Combo(listed::ComboBox2, 48, 28, 81, 24, 2, kEndMarks, 0),
    Combo(listed::ComboBox3, 136, 28, 169, 24, 3, {}, -1),
    Edit(listed::Edit1, 72, 112, 57, 24, 4, u"1", 16, true),
    Edit(listed::Edit2, 200, 56, 105, 24, 5, u"", 32, false),
    Edit(listed::Edit3, 200, 80, 105, 24, 6, u"", 32, false),
    Edit(listed::Edit4, 200, 252, 57, 24, 7, u"0.5", 16, true),
    Combo(listed::ComboBox4, 200, 136, 105, 24, 8, kPrecisions, 3),
    Edit(listed::Edit7, 48, 64, 33, 24, 9, u"3", 8, true),
    Edit(listed::Edit8, 48, 88, 33, 24, 10, u"15", 8, true),
    Check(listed::CheckBox1, 8, 232, 145, 17, 11, u"３桁毎カンマ付加"),
    Check(listed::CheckBox2, 152, 232, 105, 17, 12, u"単位の付加"),
    Combo(listed::ComboBox5, 200, 160, 105, 24, 13, kRoundings, 2),
    Radio(listed::RadioGroup1, 8, 184, 145, 41, 14, u"小数点以下の０表示", kZeroDisplay),
    Radio(listed::RadioGroup2, 160, 184, 145, 41, 15, u"寸法値の単位", kUnits),
    Check(listed::CheckBox3, 256, 232, 129, 17, 16, u"寸法値を全角化"),
    Check(listed::CheckBox4, 384, 232, 105, 17, 17, u"寸法図形化"),
    Edit(listed::Edit5, 200, 276, 57, 24, 18, u"2", 16, true),
    Edit(listed::Edit6, 200, 300, 57, 24, 19, u"2", 16, true),
    Edit(listed::Edit9, 200, 324, 57, 24, 20, u"2", 16, true),

    // Panel1: the status line, docked at its bottom; emptied when the window is shown.
    ControlDesign{.Name = listed::LabelM.Name, .Kind = K::Label, .Parent = "Panel1", .Left = 1, .Top = 349,
                  .Width = 508, .Height = 16, .Caption = u"LabelM", .Alignment = Align::Bottom,
                  .TextAlignment = TextAlign::Center},

    // Panel1: the labels.
    Label("Label6", 8, 8, 30, 16, u"始点"),
    Label("Label7", 8, 32, 30, 16, u"終点"),
    ControlDesign{.Name = "Label15", .Kind = K::Label, .Parent = "Panel1", .Left = 8, .Top = 52,
                  .Width = 60, .Height = 11, .Caption = u"（線矢印）",
                  .Font = {u"ＭＳ ゴシック", 11, true}},
    Label("Label17", 8, 69, 25, 16, u"長さ"),
    Label("Label18", 84, 69, 52, 16, u"図寸mm"),
    Label("Label16", 8, 92, 30, 16, u"角度"),
    Label("Label19", 84, 90, 6, 16, u"°"),
    Label("Label1", 8, 116, 60, 16, u"端点倍率"),
    Label("Label20", 135, 116, 154, 16, u"（点マーカ　線矢印を除く）"),
    Label("Label2", 136, 8, 102, 16, u"寸法値の文字種"),
    Label("Label11", 136, 60, 60, 16, u"接頭文字"),
    Label("Label12", 136, 84, 60, 16, u"接尾文字"),
    Label("Label13", 8, 140, 87, 16, u"寸法値の精度"),
    Label("Label21", 8, 164, 84, 16, u"寸法値の丸め"),
    Label("Label3", 8, 256, 150, 16, u"寸法値と水平線との距離"),
    Label("Label4", 264, 256, 52, 16, u"図寸mm"),
    Label("Label5", 8, 280, 171, 16, u"計測点と寸法補助線の距離"),
    Label("Label8", 264, 280, 52, 16, u"図寸mm"),
    Label("Label9", 8, 304, 169, 16, u"寸法補助線のはみ出し距離"),
    Label("Label10", 264, 304, 52, 16, u"図寸mm"),
    Label("Label14", 8, 328, 166, 16, u"逆矢印の寸法はみだし距離"),
    Label("Label22", 264, 328, 52, 16, u"図寸mm"),
};

// Every control of the list has exactly one row, of its kind.
static_assert(std::ranges::all_of(kListedControls, [](ListedControl l) {
  // A missing row or one of the wrong kind counts 0 and a repeated row counts 2; either stops the
  // build. The test goes from the list to the rows, so a row whose name is not listed is not
  // examined.
  return std::ranges::count_if(kControls, [&](const ControlDesign& c) {
           // Name and kind must match in the same row; the names are compared by their characters,
           // not by address.
           return c.Name == l.Name && c.Kind == l.Kind;
         }) == 1;
}));

}  // namespace

// Refers to a constant with static lifetime, so callers may keep the reference.
const WindowDesign& Form1Design() { return kForm1; }

// The span views the table itself without copying, and remains valid for the whole run.
std::span<const ControlDesign> FormDesign() { return kControls; }

// A linear search by exact, case-sensitive name. The result points into kControls, so it must not
// be freed and stays valid for the whole run. MemoryForm looks up its controls this way, and
// DesignItemCount gets its item numbers from it.
const ControlDesign* FindControlDesign(std::string_view name) {
  for (const ControlDesign& c : kControls) {
    if (c.Name == name) return &c;
  }
  // Callers must test for this before using the row; DesignItemCount turns it into 0 items.
  return nullptr;
}

// These four return views of the same arrays that the rows' Items refer to, so a caller's list
// cannot differ from the one in the control: PrecisionItems and the ComboBox4 row share
// kPrecisions.
std::span<const std::u16string_view> EndMarkItems() { return kEndMarks; }
std::span<const std::u16string_view> PrecisionItems() { return kPrecisions; }
std::span<const std::u16string_view> RoundingItems() { return kRoundings; }
std::span<const std::u16string_view> HelpLines() { return kHelp; }

}  // namespace kx52::design
