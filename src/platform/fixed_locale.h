// iconv's nearest forms follow the locale's character type; while a FixedLocale lives, this
// thread uses C.UTF-8, the same on every machine, so tables do not depend on the user's settings.
#pragma once

#include <locale.h>

class FixedLocale {
 public:
  FixedLocale() : locale_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0))) {
    if (locale_) previous_ = uselocale(locale_);
  }
  ~FixedLocale() {
    if (!locale_) return;
    uselocale(previous_);
    freelocale(locale_);
  }
  FixedLocale(const FixedLocale&) = delete;
  FixedLocale& operator=(const FixedLocale&) = delete;

  // False when the system lacks C.UTF-8: the user's locale stays.
  bool Held() const { return locale_ != static_cast<locale_t>(0); }

 private:
  locale_t locale_;
  locale_t previous_ = static_cast<locale_t>(0);
};
