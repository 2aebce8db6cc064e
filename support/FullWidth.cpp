// Half-width to full-width conversion of a value text (digits, signs,
// Latin letters and half-width katakana, voiced pairs joined).
#include <string_view>

#include "support/MyFunc.h"

namespace {

// Matched by position: character k of a half-width table becomes character k
// of its full-width table; voiced pair k is characters 2k and 2k+1.
constexpr std::u16string_view kVoicedHalf = u"ｳﾞｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ";
constexpr std::u16string_view kVoicedFull = u"ヴガギグゲゴザジズゼゾダヂヅデドバビブベボパピプペポ";
// U+0021..U+007E in code order, then the space.
constexpr std::u16string_view kAsciiHalf = u"!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~ ";
constexpr std::u16string_view kAsciiFull = u"！”＃＄％＆’（）＊＋，－．／０１２３４５６７８９：；＜＝＞？＠ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ［￥］＾＿｀ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ｛｜｝～　";
// U+FF61..U+FF9F in code order.
constexpr std::u16string_view kKanaHalf = u"｡｢｣､･ｦｧｨｩｪｫｬｭｮｯｰｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜﾝﾞﾟ";
constexpr std::u16string_view kKanaFull = u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワン゛°";

static_assert(kVoicedHalf.size() == 52 && kVoicedFull.size() == 26);
static_assert(kAsciiHalf.size() == 95 && kAsciiFull.size() == 95);
static_assert(kKanaHalf.size() == 63 && kKanaFull.size() == 63);

}  // namespace

std::u16string ToFullWidth(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i + 1 < text.size()) {
      bool joined = false;
      for (std::size_t k = 0; k < kVoicedFull.size(); ++k) {
        if (text[i] == kVoicedHalf[2 * k] && text[i + 1] == kVoicedHalf[2 * k + 1]) {
          result += kVoicedFull[k];
          joined = true;
          break;
        }
      }
      if (joined) {
        ++i;
        continue;
      }
    }
    const char16_t c = text[i];
    std::size_t k = kAsciiHalf.find(c);
    if (k != std::u16string_view::npos) {
      result += kAsciiFull[k];
      continue;
    }
    k = kKanaHalf.find(c);
    result += k != std::u16string_view::npos ? kKanaFull[k] : c;
  }
  return result;
}
