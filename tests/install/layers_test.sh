#!/usr/bin/env bash
# scripts/layers on small checkouts of one source each: the includes it refuses, with the rule
# it names, and the ones it lets through.
set -uo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# Runs the script on a checkout holding only FILE with LINE in it.
check() { # FILE LINE WANTED (a part of the refusal, or "" for accepted)
    local tree="$work/$RANDOM$RANDOM" got status
    mkdir -p "$(dirname "$tree/$1")"
    printf '%s\n' "$2" >"$tree/$1"
    got=$("$script" "$tree" 2>&1)
    status=$?
    if [ -z "$3" ] && [ $status -ne 0 ]; then
        echo "FAIL $1 '$2': refused: $got"
        failed=1
    elif [ -n "$3" ] && { [ $status -eq 0 ] || [[ $got != *"$3"*"layer rule"* ]]; }; then
        echo "FAIL $1 '$2': wanted a refusal with \"$3\", got status $status: $got"
        failed=1
    fi
}

climbs='climbs out of its folder'
check core/progress.cpp '#include "../scene/main_scene.hpp"' "$climbs: name it from an include root (\"scene/main_scene.hpp\")"
check economy/cash.cpp '#include "../../x.hpp"' "$climbs"
check tests/economy/cash_test.cpp '#include "../songs/fixture.hpp"' "$climbs"
check scene/a.cpp '#include <core/../../app/app.hpp>' "$climbs"
check core/a.cpp '#include "/work/app/app.hpp"' "$climbs"
check core/a.cpp '#include <sqlite3.h>' 'SQLite headers are for'
check economy/a.cpp '  #  include <sqlite3.h>' 'SQLite headers are for'
check core/a.hpp '#include <SDL2/SDL.h>' 'SDL headers are for'
check ui/a.cpp '#include <SDL_ttf.h>' 'SDL headers are for'
check platform/ecs/a.cpp '#include <SDL.h>' 'SDL headers are for'
check platform/sqlite/a.cpp '#include <SDL.h>' 'SDL headers are for'
check platform/sdl/a.cpp '#include <sqlite3.h>' 'SQLite headers are for'
check scene/a.cpp '#include <libavcodec/avcodec.h>' 'FFmpeg headers are for'
check core/a.cpp '#include <emscripten.h>' 'browser headers are for'
for header in thread mutex condition_variable future atomic pthread.h; do
    check songs/a.hpp "#include <$header>" 'thread headers are for platform/ and app/ only'
done
check scene/a.cpp '#include <stop_token>' 'thread headers are for'

check core/a.cpp '#include "core/tuning.hpp"' ''
check platform/ecs/a.hpp '#include "pool.hpp"' ''
check core/a.cpp '#include <atomicity.hpp>' ''
check core/a.cpp '// #include <thread>' ''
check platform/sqlite/a.cpp '#include <sqlite3.h>' ''
check platform/sdl/a.cpp '#include <SDL_mixer.h>' ''
check platform/engine/a.hpp '#include <mutex>' ''
check platform/web/a.cpp '#include <emscripten.h>' ''
check app/film/a.cpp '#include <libswscale/swscale.h>' ''
check app/web/a.cpp '#include <SDL.h>' ''
check tests/app/a.cpp '#include <sqlite3.h>' ''
check bench/a.cpp '#include <thread>' ''
exit $failed
