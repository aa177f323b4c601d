#!/usr/bin/env bash
# Remakes the template of the menu entries' and the AppStream metainfo's
# texts from dist/*.in: the English of the keys a menu shows (Name,
# GenericName, Comment, Keywords) and of the metainfo's translatable elements
# (as /usr/share/gettext/its/metainfo.its picks them).
#   po/desktop/remake-pot.sh [OUT]   (default po/desktop/desktop.pot)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/po/desktop/desktop.pot}
cd "$root"
# Each file's kind comes from its name (.desktop.in, .metainfo.xml.in); the
# keywords are the keys the build hands msgfmt; a "# Translators:" line
# before a key goes to the translator with its text.
xgettext --from-code=UTF-8 --add-comments=Translators: -k -kName -kGenericName -kComment -kKeywords \
  --package-name=yulehop --copyright-holder="the Yulehop authors" --add-location=file --force-po \
  -o - dist/org.yulehop.Yulehop.desktop.in dist/org.yulehop.Yulehop.Editor.desktop.in \
  dist/org.yulehop.Yulehop.metainfo.xml.in |
  # No creation date: the same templates make the same catalogue template.
  sed '/^"POT-Creation-Date: /d' >"$out"
