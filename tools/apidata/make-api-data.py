#!/usr/bin/env python3
"""Generates the two API declaration databases, data/TWKAPI32.TDF and data/TWKAPI16.TDF.

Run it by hand (`make api-data`) after changing a table; the files it writes are committed. It
needs two Debian packages and the host compiler:

    apt-get install mingw-w64-common mingw-w64-i686-dev

The system headers of mingw-w64-common (public domain) are preprocessed with the host gcc for
a 32-bit target of the era (WINVER and _WIN32_WINNT 0x0400); the import libraries of
mingw-w64-i686-dev tell which DLL exports each function and, through the stdcall suffix @N, how
many bytes of arguments it takes, which must equal the size of the parameters written here.
What goes into the files, the groups and the descriptions come from the hand-written tables in
api_tables.py and api_descriptions.py. Only the standard library is used.

    python3 tools/apidata/make-api-data.py                 # rewrites both files in data/
    python3 tools/apidata/make-api-data.py --report FILE   # also lists what was left out and why
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tools folder free of compiled files
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import api16  # noqa: E402
import api_checks  # noqa: E402
import api_descriptions  # noqa: E402
import api_era  # noqa: E402
import api_tables  # noqa: E402
import cdecl  # noqa: E402

INCLUDE = "/usr/share/mingw-w64/include"
IMPORT_LIBS = "/usr/i686-w64-mingw32/lib"
# A function that several libraries export belongs to the first one here that does: the
# specialised libraries come before the general ones.
DLLS = ["lz32", "version", "comdlg32", "winmm", "mpr", "winspool", "shell32", "advapi32", "gdi32",
        "user32", "kernel32"]
HEADERS = ["windows.h", "commdlg.h", "mmsystem.h", "winver.h", "lzexpand.h", "winnetwk.h",
           "winspool.h", "shellapi.h"]

# Words of the language that may not name a parameter, member or type.
WORDS = {w.lower() for w in """
    Access Alias And Any Append As Base Binary Boolean ByRef Byte ByVal Call Case Close Compare
    Const Currency Date Declare Dim Do Double Each Else ElseIf Empty End Enum Eqv Erase Error
    Event Exit Explicit False For Friend Function Get Global GoSub GoTo If Imp In Input Integer Is
    Len Let Lib Like Lock Long Loop LSet Me Mod New Next Not Nothing Null Object On
    Open Option Optional Or Output ParamArray Preserve Print Private Property Public Put Random
    Read ReDim Rem Resume Return RSet Seek Select Set Shared Single Static Step Stop String
    Sub Then To True Type TypeOf Unlock Until Variant Wend While With Write Xor
""".split()}
SUFFIX = "_"


class Unsupported(Exception):
    """A declaration the language cannot express (or not safely): it is left out."""


# Input --------------------------------------------------------------------------------------------

def preprocess(winver):
    """The preprocessed headers with their #defines kept in place."""
    with tempfile.TemporaryDirectory() as tmp:
        # The headers ask for one compiler header that -nostdinc leaves out; nothing of it is used.
        open(os.path.join(tmp, "mm_malloc.h"), "w").close()
        src = os.path.join(tmp, "api.c")
        with open(src, "w") as f:
            f.writelines(f"#include <{h}>\n" for h in HEADERS)
        cmd = ["gcc", "-E", "-dD", "-m32", "-nostdinc", "-I", tmp, "-I", INCLUDE,
               "-D_WIN32", "-DWIN32", "-D__MINGW32__", "-D_X86_", "-DSTRICT",
               "-DWIN32_LEAN_AND_MEAN", f"-DWINVER={winver}", f"-D_WIN32_WINNT={winver}",
               f"-D_WIN32_WINDOWS={winver}", "-D_WIN32_IE=0x0300", src]
        return subprocess.run(cmd, check=True, capture_output=True, text=True).stdout


def read_exports():
    """name -> (dll as the import library spells it, lower case, argument bytes or None)."""
    exports = {}
    for lib in DLLS:
        path = os.path.join(IMPORT_LIBS, f"lib{lib}.a")
        dump = subprocess.run(["objdump", "-s", "-j", ".idata$7", path], check=True,
                              capture_output=True, text=True).stdout
        dll = None
        for chunk in dump.split("Contents of section .idata$7:")[1:]:
            data = bytearray()
            for line in chunk.splitlines()[1:]:
                m = re.match(r"^ [0-9a-f]{4} ((?:[0-9a-f]{2,8} ?){1,4})", line)
                if not m:
                    break
                data += bytes.fromhex(m.group(1).replace(" ", ""))
            text = bytes(data).split(b"\0")[0].decode("ascii", "replace")
            if re.fullmatch(r"[A-Za-z0-9_]+\.(dll|drv)", text, re.IGNORECASE):
                dll = text.lower()
                break
        if dll is None:
            sys.exit(f"no DLL name in {path}")
        if dll.endswith(".dll"):
            dll = dll[:-4]
        syms = subprocess.run(["nm", path], check=True, capture_output=True, text=True).stdout
        for line in syms.splitlines():
            m = re.match(r"^[0-9a-f]+ T _([A-Za-z_]\w*?)(?:@(\d+))?$", line)
            if m:
                exports.setdefault(m.group(1), (dll, int(m.group(2)) if m.group(2) else None))
    return exports


# Names --------------------------------------------------------------------------------------------

def safe_name(name, fallback):
    name = (name or "").lstrip("_")
    if not name or not re.fullmatch(r"[A-Za-z]\w*", name):
        name = fallback
    if name.lower() in WORDS:
        name += SUFFIX
    return name


def short(path):
    return os.path.basename(path)


# Types --------------------------------------------------------------------------------------------

class Mapper:
    """Turns C types into the language's declarations, for the 32-bit (bits = 32) or the 16-bit
    (bits = 16) API."""

    def __init__(self, headers, bits):
        self.h = headers
        self.bits = bits
        self.types = {}         # VB type name -> Record, for the types used or chosen
        self.type_lines = {}    # VB type name -> member lines, or Unsupported
        self.int_struct = False

    # Typedef chains
    def chain(self, t):
        names = []
        while t.kind == "named":
            names.append(t.name)
            t = self.h.typedefs[t.name]
        return names, t

    def is_handle(self, names, resolved):
        if resolved.kind != "ptr":
            return False
        if self.bits == 16 and "HKEY" in names:
            return False  # a registry key is a DWORD in the 16-bit API
        target = self.h.resolve(resolved.to)
        if target.kind == "struct" and target.record.tag.endswith("__"):
            return True
        return any(n in api_tables.HANDLE_TYPES or re.fullmatch(r"H[A-Z0-9]+", n)
                   for n in names)

    def is_wide(self, names, resolved):
        if any(n in ("WCHAR", "LPWSTR", "LPCWSTR", "PWSTR", "PCWSTR", "wchar_t") for n in names):
            return True
        if resolved.kind == "ptr":
            inner_names, _ = self.chain(resolved.to)
            return any(n in ("WCHAR", "wchar_t") for n in inner_names)
        return False

    def int_size(self, names, resolved):
        """The size of an integer in this API: int and handles are 2 bytes in the 16-bit API."""
        size = cdecl.BASE_SIZES[resolved.name]
        if self.bits == 16 and resolved.name in ("int", "unsigned int"):
            return 2
        return size

    def scalar(self, names, resolved):
        """The language's type of a scalar, or None."""
        if resolved.kind == "enum":
            return "Long" if self.bits == 32 else "Integer"
        if resolved.kind != "base":
            return None
        if resolved.name == "float":
            return "Single"
        if resolved.name == "double":
            return "Double"
        if resolved.name == "void":
            return None
        if self.bits == 16 and self.int_struct and names[:1] == ["LONG"]:
            return "Integer"
        size = self.int_size(names, resolved)
        return {1: "Byte", 2: "Integer", 4: "Long"}.get(size)

    def type_name(self, rec):
        """The language's name of a structure: its typedef name, the A of an A/W pair folded."""
        names = [n for n in rec.typedef_names if not n.startswith("_")]
        name = names[0] if names else rec.tag.lstrip("_")
        if name.startswith("tag") and not names:
            name = name[3:]
        if name.endswith("W") and name[:-1] + "A" in self.h.typedefs:
            raise Unsupported(f"wide structure {name}")
        if name.endswith("A") and name[:-1] + "W" in self.h.typedefs:
            name = name[:-1]
        if not re.fullmatch(r"[A-Za-z]\w*", name) or len(name) > 40:
            raise Unsupported(f"structure name {name}")
        if self.bits == 32 and api_tables.later_type(name):
            raise Unsupported(f"structure {name} of a later system")
        name = api_era.TYPE_RENAMES.get(name, name)
        if name.lower() in WORDS:
            name += SUFFIX
        return name

    def use_struct(self, rec):
        """Makes sure the structure can be written; returns its name or raises Unsupported."""
        name = self.type_name(rec)
        if name not in self.type_lines:
            self.type_lines[name] = Unsupported("recursive structure")
            try:
                self.type_lines[name] = self.members(rec)
                self.types[name] = rec
            except (Unsupported, cdecl.ParseError) as e:
                self.type_lines[name] = Unsupported(str(e))
        lines = self.type_lines[name]
        if isinstance(lines, Unsupported):
            raise Unsupported(f"structure {name}: {lines}")
        return name

    # Parameters
    def fallback_name(self, t, k):
        """A name for a parameter that the header leaves unnamed: after the structure it points
        to, else by its position."""
        try:
            _, r = self.chain(t)
            if r.kind == "ptr":
                _, target = self.chain(r.to)
                if target.kind == "struct":
                    return "lp" + self.type_name(target.record).capitalize()
        except (Unsupported, KeyError):
            pass
        return f"p{k}"

    def param(self, name, t):
        """One parameter as a list of declarations (a small structure by value gives two)."""
        names, r = self.chain(t)
        if r.kind == "struct":
            if self.bits == 16:
                raise Unsupported("structure by value")
            size, _ = self.h.size_align(r)
            ms = r.record.members or []
            if size == 8 and len(ms) == 2 and all(
                    m.bits is None and m.name and self.scalar(*self.chain(m.ctype)) == "Long"
                    for m in ms):
                return [f"ByVal {name}{safe_name(m.name, 'v')[0].upper()}"
                        f"{safe_name(m.name, 'v')[1:]} As Long" for m in ms]
            raise Unsupported(f"structure of {size} bytes by value")
        if r.kind == "ptr":
            if self.bits == 16 and "HKEY" in names:
                return [f"ByVal {name} As Long"]
            return [self.pointer_param(name, names, r)]
        s = self.scalar(names, r)
        if s is None or (r.kind == "base" and cdecl.BASE_SIZES.get(r.name) == 8
                         and r.name != "double"):
            raise Unsupported(f"parameter type {names or r}")
        return [f"ByVal {name} As {s}"]

    def pointer_param(self, name, names, r):
        # A reserved pointer must be null: passed by value, so the caller's 0 is what arrives.
        if "reserved" in name.lower():
            return f"ByVal {name} As Long"
        if self.is_handle(names, r):
            return f"ByVal {name} As {'Long' if self.bits == 32 else 'Integer'}"
        if self.is_wide(names, r):
            return f"ByVal {name} As Long"
        inner_names, target = self.chain(r.to)
        if target.kind == "func":
            return f"ByVal {name} As Long"
        if target.kind == "base" and target.name == "void":
            return f"{name} As Any"
        if target.kind == "base" and target.name in ("char", "signed char") and \
                "BYTE" not in inner_names:
            return f"ByVal {name} As String"
        if target.kind == "base" and cdecl.BASE_SIZES.get(target.name) == 1:
            return f"{name} As Any"  # a buffer of bytes: an array's first element, a string, a Long
        if target.kind == "ptr":
            if self.bits == 16 and self.is_handle(inner_names, target):
                return f"{name} As Integer"
            return f"{name} As Long"
        if target.kind == "struct":
            try:
                return f"{name} As {self.use_struct(target.record)}"
            except Unsupported as e:
                if "wide" in str(e):
                    raise
                return f"{name} As Any"
        if target.kind == "base" and cdecl.BASE_SIZES.get(target.name) == 8 and \
                target.name != "double":
            raise Unsupported("pointer to a 64-bit value")
        s = self.scalar(inner_names, target)
        if s is None:
            raise Unsupported(f"pointer to {inner_names or target}")
        return f"{name} As {s}"

    def result(self, t):
        names, r = self.chain(t)
        if r.kind == "base" and r.name == "void":
            return None
        if r.kind == "ptr":
            if self.bits == 16 and self.is_handle(names, r):
                return "Integer"
            return "Long"
        s = self.scalar(names, r)
        if s is None or (r.kind == "base" and cdecl.BASE_SIZES.get(r.name) == 8
                         and r.name != "double"):
            raise Unsupported(f"result type {names or r}")
        return s

    def stack_bytes(self, t):
        """Bytes a 32-bit stdcall parameter takes on the stack."""
        r = self.h.resolve(t)
        if r.kind == "struct":
            size, _ = self.h.size_align(r)
            return (size + 3) // 4 * 4
        if r.kind == "base":
            return 8 if cdecl.BASE_SIZES.get(r.name) == 8 else 4
        return 4

    # Structure members
    def members(self, rec):
        if rec.members is None:
            raise Unsupported("incomplete structure")
        if self.bits == 32:
            self.check_layout(rec)
        out = []
        self.int_struct = self.bits == 16 and self.type_name(rec) in api_tables.INT_TYPES16
        if rec.is_union:
            self.union(rec, None, out)
        else:
            self.flatten(rec, out)
        seen = {}
        lines = []
        for name, decl in out:
            key = name.lower()
            if key in seen:
                seen[key] += 1
                name = f"{name}{seen[key]}"
            else:
                seen[key] = 1
            lines.append(f"    {name}{decl}")
        if self.bits == 32:
            name = self.type_name(rec)
            if name in api_era.ERA_MEMBERS:
                return list(api_era.ERA_MEMBERS[name])
            cut = api_era.ERA_CUT.get(name)
            if cut is not None:
                at = [k for k, line in enumerate(lines) if line.split()[0] == cut]
                if at:  # where the headers guard the later members, they are not there
                    lines = lines[:at[0]]
        if not lines:
            raise Unsupported("no members")
        return lines

    def check_layout(self, rec):
        """The language lays out a type with natural alignment up to 4 bytes; a structure packed
        otherwise would be declared wrongly, so it is left out."""
        _, _, packed = self.h.record_layout(rec)
        keep = rec.pack
        rec.pack = 4
        try:
            _, _, natural = self.h.record_layout(rec)
        finally:
            rec.pack = keep
        if [o for _, o in packed] != [o for _, o in natural]:
            raise Unsupported("packed differently from the language's types")
        for m, _ in packed:
            r = self.h.resolve(m.ctype)
            while r.kind == "arr":
                r = self.h.resolve(r.to)
            if r.kind == "struct":
                self.check_layout(r.record)

    def flatten(self, rec, out):
        bit_unit = None
        for m in rec.members:
            if m.bits is not None:
                size, _ = self.h.size_align(m.ctype)
                if bit_unit and bit_unit[0] == size and bit_unit[1] + m.bits <= size * 8:
                    bit_unit = (size, bit_unit[1] + m.bits)
                    continue
                bit_unit = (size, m.bits)
                vb = {1: "Byte", 2: "Integer", 4: "Long"}.get(size)
                if vb is None:
                    raise Unsupported("bit field")
                out.append(("fBitFields", f" As {vb}"))
                continue
            bit_unit = None
            r = self.h.resolve(m.ctype)
            if r.kind == "struct" and r.record.is_union:
                self.union(r.record, m.name, out)
                continue
            if r.kind == "struct" and m.name is None:
                self.flatten(r.record, out)
                continue
            out.append((safe_name(m.name, "Reserved"), self.member_decl(m.ctype)))

    def union(self, rec, name, out):
        """A union becomes its first member that fills it; failing that, bytes."""
        size, _ = self.h.size_align(CTypeOf(rec))
        for m in rec.members:
            msize, _ = self.h.size_align(m.ctype)
            if msize != size or m.bits is not None:
                continue
            r = self.h.resolve(m.ctype)
            try:
                if r.kind == "struct" and (m.name is None or r.record.tag.startswith("<anon")):
                    part = []
                    if r.record.is_union:
                        self.union(r.record, m.name, part)
                    else:
                        self.flatten(r.record, part)
                    out.extend(part)
                    return
                out.append((safe_name(m.name or name, "u"), self.member_decl(m.ctype)))
                return
            except Unsupported:
                continue
        out.append((safe_name(name, "u"), f"(0 To {size - 1}) As Byte"))

    def member_decl(self, t):
        """' As X' or '(0 To n) As X' for one member."""
        names, r = self.chain(t)
        if r.kind == "arr":
            inner_names, inner = self.chain(r.to)
            if inner.kind == "arr":
                n = r.count * inner.count
                inner_names, inner = self.chain(inner.to)
            else:
                n = r.count
            if n <= 0:
                raise Unsupported("open array")
            if inner.kind == "base" and inner.name in ("char", "signed char") and \
                    "BYTE" not in inner_names and not self.is_wide(inner_names, inner):
                return f" As String * {n}"
            elem = self.member_decl(r.to if inner.kind != "arr" else inner)
            return f"(0 To {n - 1}){elem}"
        if r.kind == "ptr":
            if self.bits == 32 and not self.is_handle(names, r) and not self.is_wide(names, r):
                _, target = self.chain(r.to)
                if target.kind == "base" and target.name in ("char", "signed char") and \
                        "LPBYTE" not in names:
                    return " As String"
            if self.bits == 16 and self.is_handle(names, r):
                return " As Integer"
            return " As Long"
        if r.kind == "struct":
            return f" As {self.use_struct(r.record)}"
        if r.kind == "func":
            raise Unsupported("function member")
        s = self.scalar(names, r)
        if s is None or (r.kind == "base" and cdecl.BASE_SIZES.get(r.name) == 8
                         and r.name != "double"):
            raise Unsupported(f"member type {names or r}")
        return f" As {s}"


def CTypeOf(rec):
    return cdecl.CType("struct", record=rec)


# Declarations -------------------------------------------------------------------------------------

class Call:
    def __init__(self, name, keyword, dll, alias, params, result, header, c_name):
        self.name = name
        self.keyword = keyword
        self.dll = dll
        self.alias = alias
        self.params = params
        self.result = result
        self.header = header
        self.c_name = c_name

    def line(self, description):
        alias = f' Alias "{self.alias}"' if self.alias else ""
        ret = f" As {self.result}" if self.result else ""
        return (f'{self.keyword} {self.name} Lib "{self.dll}"{alias} ({", ".join(self.params)})'
                f"{ret}#{description}")


def build_calls(h, mapper, exports, report, wanted=None, modules=None):
    """The calls of the API: every function of the headers that one of the DLLs exports with
    the stdcall argument size of its prototype. `wanted` (16-bit) limits them to a list."""
    calls = {}
    for c_name, fn in sorted(h.functions.items()):
        if c_name not in exports:
            continue
        dll, argbytes = exports[c_name]
        pair_w = c_name.endswith("A") and c_name[:-1] + "W" in h.functions
        if c_name.endswith("W") and c_name[:-1] + "A" in h.functions:
            continue
        name = c_name[:-1] if pair_w else c_name
        alias = c_name if pair_w else None
        if name.startswith("_"):
            alias = c_name
            name = name.lstrip("_")
        if wanted is None and api_tables.later(c_name):
            continue
        if wanted is not None:
            if name not in wanted:
                continue
            alias = None
            dll = modules[name]
        if not re.fullmatch(r"[A-Za-z]\w*", name) or len(name) > 40:
            report.append(f"left out {c_name}: name")
            continue
        if name.lower() in WORDS:
            alias = alias or c_name
            name += SUFFIX
        ft = fn.ctype
        if wanted is None and not pair_w and c_name not in api_tables.WIDE_ONLY_OF_THE_ERA and any(
                mapper.is_wide(*mapper.chain(ptype)) for _, ptype in ft.params):
            report.append(f"left out {c_name}: Unicode only, of a later system")
            continue
        try:
            if fn.ctype.conv != "stdcall" or argbytes is None:
                raise Unsupported("not stdcall")
            if ft.variadic:
                raise Unsupported("variable arguments")
            params = []
            used = set()
            total = 0
            overrides = api_era.PARAMETERS.get(name, {}) if wanted is None else {}
            for k, (pname, ptype) in enumerate(ft.params, 1):
                pn = safe_name(pname, mapper.fallback_name(ptype, k))
                while pn.lower() in used:
                    pn += "2"
                used.add(pn.lower())
                written = mapper.param(pn, ptype)
                if pname in overrides:
                    written = [overrides[pname]]
                params.extend(written)
                total += mapper.stack_bytes(ptype)
            if total != argbytes:
                raise Unsupported(f"arguments take {total} bytes, the library says {argbytes}")
            result = mapper.result(ft.to)
        except (Unsupported, cdecl.ParseError, KeyError) as e:
            report.append(f"left out {c_name}: {e}")
            continue
        keyword = "Function" if result else "Sub"
        calls[name] = Call(name, keyword, dll, alias, params, result, short(fn.file), c_name)
    return calls


def format_value(v):
    if v.text is not None:
        return '"' + v.text + '"'
    x = v.value
    if x >= 1 << 32 or x < -(1 << 31):
        raise Unsupported("more than 32 bits")
    if x >= 1 << 31 and not v.hex:
        x -= 1 << 32
    if v.hex and x >= 0:
        return f"&H{x:X}" + ("&" if 0x8000 <= x <= 0xFFFF else "")
    return str(x)


def build_constants(h, table, report, accept=None):
    """name -> (group, 'NAME = value') for the #defines that a row of the table claims."""
    out = {}
    for name, m in h.macros.items():
        if m.params is not None or not m.body or name.startswith("_"):
            continue
        group = api_tables.group_of(table, short(m.file), name)
        if group is None:
            continue
        if not re.fullmatch(r"[A-Za-z]\w*", name) or len(name) > 40:
            continue
        try:
            v = cdecl._Expr(h, h.expand(m.body)).parse()
            text = format_value(v)
        except (cdecl.ParseError, Unsupported, KeyError, RecursionError, IndexError,
                ValueError) as e:
            report.append(f"left out constant {name}: {e}")
            continue
        if accept is not None and not accept(name, v):
            continue
        if accept is None:  # the 32-bit file: the era's names and values
            if api_era.later_constant(name):
                continue
            text = api_era.ERA_CONSTANT_VALUES.get(name, text)
        vb = name + SUFFIX if name.lower() in WORDS else name
        out[vb] = (group, f"{vb} = {text}")
    return out


# Output -------------------------------------------------------------------------------------------

def sort_key(name):
    return (name.lower(), name)


def write_database(path, title, calls, call_groups, constants, types, type_lines, bits):
    lines = [f"{title}", "Generated by tools/apidata/make-api-data.py; edit the tables there.", ""]
    lines.append("[Calls]")
    by_group = {}
    for name, call in calls.items():
        by_group.setdefault(call_groups[name], []).append(call)
    for group in sorted(by_group, key=str.lower):
        lines.append(f"[{group}]")
        for call in sorted(by_group[group], key=lambda c: sort_key(c.name)):
            desc = api_descriptions.CALLS.get(call.name, "")
            lines.append(call.line(desc))
    lines.append("[End Calls]")
    lines.append("[Constants]")
    cgroups = {}
    for name, (group, text) in constants.items():
        cgroups.setdefault(group, []).append((name, text))
    for group in sorted(cgroups, key=str.lower):
        lines.append(f"[{group}]")
        lines.extend(text for _, text in sorted(cgroups[group], key=lambda e: sort_key(e[0])))
    lines.append("[End Constants]")
    lines.append("[Types]")
    for name in sorted(types, key=sort_key):
        desc = api_descriptions.TYPES.get(name, "")
        lines.append(f"Type {name} #{desc}")
        lines.extend(type_lines[name])
        lines.append("End Type")
    lines.append("[End Types]")
    text = "\r\n".join(lines) + "\r\n"
    text.encode("ascii")
    problems = check_database(text) + api_checks.check_file(text, bits)
    if problems:
        sys.exit(f"{path}: " + "\n".join(problems[:20]))
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(text.encode("ascii"))
    os.replace(tmp, path)
    return len(text)


def check_database(text):
    """The format rules the files are written to; the C++ tests check the same rules."""
    problems = []
    if not text.endswith("\r\n") or "\n" in text.replace("\r\n", ""):
        problems.append("line ends are not CR LF")
    lines = text.split("\r\n")[:-1]
    try:
        start = lines.index("[Calls]")
        end = lines.index("[End Types]")
    except ValueError:
        return ["section markers missing"]
    section = None
    group_names = []
    in_type = False
    for k in range(start, end + 1):
        line = lines[k]
        where = f"line {k + 1}"
        if not line:
            problems.append(f"{where}: blank line")
            continue
        if line in ("[Calls]", "[Constants]", "[Types]"):
            section = line
            group_names = []
            continue
        if line.startswith("[End "):
            group_names = []
            continue
        if line.startswith("[") and section != "[Types]":
            if not line.endswith("]"):
                problems.append(f"{where}: group header")
            group_names.append([])
            continue
        if section == "[Calls]":
            m = re.fullmatch(r"(Function|Sub) ([A-Za-z]\w*) (Lib \"[^\"#]+\"[^#]*)#(.*)", line)
            if not m or " Lib " not in line.split("#")[0]:
                problems.append(f"{where}: call line")
                continue
            group_names[-1].append(m.group(2))
        elif section == "[Constants]":
            m = re.fullmatch(r"([A-Za-z]\w*) = (.+)", line)
            if not m:
                problems.append(f"{where}: constant line")
                continue
            group_names[-1].append(m.group(1))
        elif section == "[Types]":
            if not in_type:
                m = re.fullmatch(r"Type ([A-Za-z]\w*) #(.*)", line)
                if not m:
                    problems.append(f"{where}: type header")
                in_type = True
            elif line == "End Type":
                in_type = False
            elif not re.fullmatch(r"    [A-Za-z]\w*(\(0 To \d+\))? As .+", line):
                problems.append(f"{where}: type member")
        if group_names and len(group_names[-1]) > 1:
            a, b = group_names[-1][-2], group_names[-1][-1]
            if sort_key(a) >= sort_key(b):
                problems.append(f"{where}: {b} not sorted after {a}")
    return problems


# The two databases --------------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                      "data"))
    parser.add_argument("--report")
    args = parser.parse_args()

    report = []
    exports = read_exports()
    h = cdecl.Headers()
    h.read(preprocess("0x0400"))

    # 32-bit
    m32 = Mapper(h, 32)
    calls32 = build_calls(h, m32, exports, report)
    groups32 = {}
    for name, call in list(calls32.items()):
        g = api_tables.group_of(api_tables.CALL_GROUPS, call.header, call.name)
        if g is None:
            report.append(f"left out {call.c_name}: no group for {call.header}")
            del calls32[name]
            continue
        groups32[name] = g
    consts32 = build_constants(h, api_tables.CONSTANT_GROUPS, report)
    for rec in list(h.records.values()):
        if rec.members is None or rec.tag.startswith("<anon"):
            continue
        if short(rec.file) in api_tables.TYPE_HEADERS or \
                any(n in api_tables.EXTRA_TYPES for n in rec.typedef_names):
            try:
                m32.use_struct(rec)
            except Unsupported as e:
                report.append(f"left out type {rec.tag}: {e}")
    size32 = write_database(os.path.join(args.out, "TWKAPI32.TDF"),
                            "Tarnwick: declarations of the 32-bit Windows API", calls32, groups32,
                            consts32, m32.types, m32.type_lines, 32)

    # 16-bit
    modules = {}
    for module, names in api_tables.CALLS16.items():
        for n in names.split():
            modules[n] = module
    m16 = Mapper(h, 16)
    calls16 = build_calls(h, m16, exports, report, set(modules), modules)
    for decl in api_tables.HAND_CALLS16:
        m = re.fullmatch(r"(Function|Sub) (\w+) Lib \"(\w+)\" \((.*)\)(?: As (\w+))?", decl[0])
        params = [p.strip() for p in m.group(4).split(",") if p.strip()]
        calls16[m.group(2)] = Call(m.group(2), m.group(1), m.group(3), None, params, m.group(5),
                                   decl[1], m.group(2))
    for name in api16.VOID_CALLS:
        if name in calls16:
            calls16[name].keyword, calls16[name].result = "Sub", None
    missing = sorted(set(modules) - set(calls16))
    if missing:
        report.append("16-bit calls not made: " + " ".join(missing))
    groups16 = {}
    for name, call in calls16.items():
        groups16[name] = api_tables.group_of(api_tables.CALL_GROUPS, call.header, call.name) \
            or "Windows"
    consts16 = build_constants(h, api_tables.CONSTANT_GROUPS16, report,
                               lambda name, v: not api16.own(name) and not api16.not16(name)
                               and api_tables.accept_constant16(name, v))
    for name, group, value in api_tables.HAND_CONSTANTS16 + api16.constants():
        consts16[name] = (group, f"{name} = {value}")
    for name in api_tables.TYPES16:
        t = h.typedefs.get(name)
        if t is None:
            report.append(f"16-bit type {name} unknown")
            continue
        r = h.resolve(t)
        try:
            m16.use_struct(r.record)
        except Unsupported as e:
            report.append(f"left out 16-bit type {name}: {e}")
    size16 = write_database(os.path.join(args.out, "TWKAPI16.TDF"),
                            "Tarnwick: declarations of the 16-bit Windows API", calls16, groups16,
                            consts16, m16.types, m16.type_lines, 16)

    described = sum(1 for n in calls32 if n in api_descriptions.CALLS)
    described_types = sum(1 for n in m32.types if n in api_descriptions.TYPES)
    print(f"TWKAPI32.TDF: {len(calls32)} calls ({described} described), {len(consts32)} constants, "
          f"{len(m32.types)} types ({described_types} described), {size32} bytes")
    print(f"TWKAPI16.TDF: {len(calls16)} calls, {len(consts16)} constants, {len(m16.types)} types, "
          f"{size16} bytes")
    unused = sorted(set(api_descriptions.CALLS) - set(calls32) - set(calls16))
    if unused:
        print("descriptions of calls not in either file: " + " ".join(unused))
    unused = sorted(set(api_descriptions.TYPES) - set(m32.types) - set(m16.types))
    if unused:
        print("descriptions of types not in either file: " + " ".join(unused))
    if args.report:
        with open(args.report, "w") as f:
            f.write("\n".join(report) + "\n")


if __name__ == "__main__":
    main()
