#!/bin/sh
# tests/configure_test.sh SOURCE FOLDER: the host programs configure and
# build on a machine whose g++ makes no 16-bit code (as on 64-bit ARM) and
# that has no MinGW-w64, with the DOS and Windows programs left out and the
# configure saying why; asked for the DOS programs all the same, the
# configure stops and says why. A g++ in front of the machine's, which
# refuses -m16, stands for such a machine's; MINGW_CXX naming a file that is
# not there for the missing MinGW-w64. First, on this machine as it is, the
# programs preset builds the host programs alone: no DOS or Windows programs
# and no text manuals, wherever they could be made.
set -eu
source=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder/bin"
cat > "$folder/bin/g++" <<'GXX'
#!/bin/sh
for argument; do
    if [ "$argument" = -m16 ]; then
        echo "g++: error: unrecognized command-line option '-m16'" >&2
        exit 1
    fi
done
exec /usr/bin/g++ "$@"
GXX
chmod +x "$folder/bin/g++"
fail() {
    echo "$*" >&2
    exit 1
}
said=$(cd "$source" && cmake --preset programs -B "$folder/programs" 2>&1) ||
    fail "the programs preset failed to configure: $said"
built=$(cmake --build "$folder/programs" 2>&1) || fail "the programs preset failed to build: $built"
for program in dispset dispchk uninstal; do
    [ -x "$folder/programs/$program" ] || fail "the programs preset made no $program"
done
for other in dos windows man/text; do
    [ ! -e "$folder/programs/$other" ] || fail "the programs preset built $other too"
done
PATH=$folder/bin:$PATH
export PATH
configure() {
    into=$1
    shift
    cmake -S "$source" -B "$into" -DCMAKE_CXX_COMPILER=/usr/bin/c++ \
        -DCMAKE_C_COMPILER=/usr/bin/cc -DBUILD_TESTING=OFF \
        -DMINGW_CXX="$folder/no/x86_64-w64-mingw32-g++" "$@" 2>&1
}
said=$(configure "$folder/build") || fail "configure failed: $said"
printf '%s\n' "$said" | grep -q "The DOS programs are left out: g++ here makes no 16-bit x86 code (-m16)" ||
    fail "no word of the DOS programs: $said"
printf '%s\n' "$said" | grep -q "The Windows programs are left out: there is no x86_64-w64-mingw32-g++" ||
    fail "no word of the Windows programs: $said"
built=$(cmake --build "$folder/build" 2>&1) || fail "build failed: $built"
for program in dispset dispchk uninstal; do
    [ -x "$folder/build/$program" ] || fail "no $program"
done
[ ! -e "$folder/build/dos" ] && [ ! -e "$folder/build/windows" ] || fail "DOS or Windows built"
if said=$(configure "$folder/asked" -DBUILD_DOS=ON); then
    fail "BUILD_DOS=ON configured without a 16-bit g++"
fi
printf '%s\n' "$said" | grep -q "BUILD_DOS is ON, but g++ here makes no 16-bit x86 code" ||
    fail "no reason given: $said"
rm -rf "$folder"
