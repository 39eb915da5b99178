"""Reads the preprocessed system headers: macros, typedefs, structures and function prototypes.

The input is the output of `gcc -E -dD`, so every #define stays in place beside the code and
line markers tell which header each declaration and macro came from. Only what the API database
needs is understood: declarations at file level, structure and union bodies, pointers, arrays,
function types and calling conventions. Anything else is skipped declaration by declaration.
"""

import re

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<str>L?"(?:\\.|[^"\\])*")
  | (?P<chr>L?'(?:\\.|[^'\\])*')
  | (?P<num>0[xX][0-9a-fA-F]+[uUlL]*|(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?[fFuUlL]*)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<op>\.\.\.|<<|>>|<=|>=|==|!=|&&|\|\||->|\#\#|[^\s])
""", re.VERBOSE)

BASE_WORDS = {"void", "char", "short", "int", "long", "signed", "unsigned", "float", "double",
              "__int64", "__int32", "__int16", "__int8", "_Bool", "__int128"}
QUALIFIERS = {"const", "volatile", "extern", "static", "inline", "__inline", "__inline__",
              "__forceinline", "register", "__restrict", "__restrict__", "restrict", "__unaligned",
              "__extension__", "__ptr32", "__ptr64", "__w64"}
CALLCONV = {"__stdcall": "stdcall", "__cdecl": "cdecl", "__fastcall": "fastcall",
            "__thiscall": "thiscall", "_stdcall": "stdcall", "_cdecl": "cdecl"}
SKIP_WITH_PARENS = {"__attribute__", "__declspec", "__asm__", "__asm", "asm", "__pragma",
                    "_Pragma", "__typeof__", "__builtin_offsetof"}


class Token:
    __slots__ = ("kind", "text", "file")

    def __init__(self, kind, text, file):
        self.kind = kind
        self.text = text
        self.file = file

    def __repr__(self):
        return self.text


class Macro:
    def __init__(self, name, params, body, file):
        self.name = name
        self.params = params  # None for an object-like macro
        self.body = body      # list of Token
        self.file = file


# Types ------------------------------------------------------------------------------------------

class CType:
    """A C type. kind: 'base' (name = e.g. 'unsigned long'), 'named' (a typedef name), 'ptr',
    'arr', 'func', 'struct' (a structure or union record), 'enum'."""

    def __init__(self, kind, **kw):
        self.kind = kind
        self.name = kw.get("name")
        self.to = kw.get("to")
        self.count = kw.get("count")
        self.params = kw.get("params")
        self.variadic = kw.get("variadic", False)
        self.conv = kw.get("conv")
        self.record = kw.get("record")
        self.const = kw.get("const", False)

    def __repr__(self):
        if self.kind == "ptr":
            return f"{self.to!r}*"
        if self.kind == "arr":
            return f"{self.to!r}[{self.count}]"
        if self.kind == "func":
            return f"fn({self.params})->{self.to!r}"
        if self.kind == "struct":
            return f"struct {self.record.tag}"
        return str(self.name)


class Member:
    def __init__(self, name, ctype, bits=None):
        self.name = name
        self.ctype = ctype
        self.bits = bits


class Record:
    """A structure or union body."""

    def __init__(self, tag, is_union, file, pack):
        self.tag = tag
        self.is_union = is_union
        self.members = None  # None while only declared
        self.file = file
        self.pack = pack
        self.typedef_names = []


class Function:
    def __init__(self, name, ctype, file):
        self.name = name
        self.ctype = ctype
        self.file = file


class ParseError(Exception):
    pass


# The header reader ------------------------------------------------------------------------------

class Headers:
    def __init__(self):
        self.macros = {}
        self.typedefs = {}      # name -> CType
        self.typedef_file = {}
        self.records = {}       # ('struct'|'union', tag) -> Record
        self.anon = 0
        self.functions = {}     # name -> Function (the first declaration wins)
        self.pack_stack = []
        self.pack = None
        self.errors = 0
        # The compiler's own argument-list type: a pointer, as far as a declaration is concerned.
        self.typedefs["__builtin_va_list"] = CType("ptr", to=CType("base", name="char"))

    # Reading ----------------------------------------------------------------------------------

    def read(self, text):
        tokens = []
        current = "<none>"
        for line in text.split("\n"):
            stripped = line.lstrip()
            if stripped.startswith("#"):
                current = self._directive(stripped, current, tokens)
                continue
            for m in TOKEN.finditer(line):
                kind = m.lastgroup
                if kind == "ws":
                    continue
                tokens.append(Token(kind, m.group(), current))
        self._declarations(tokens)

    def _directive(self, line, current, tokens):
        m = re.match(r'#\s*(\d+)\s+"([^"]*)"', line)
        if m:
            return m.group(2)
        m = re.match(r"#\s*define\s+([A-Za-z_]\w*)(\(([^)]*)\))?\s?(.*)$", line)
        if m:
            params = None
            if m.group(2) is not None:
                params = [p.strip() for p in m.group(3).split(",") if p.strip()]
            body = [Token(t.lastgroup, t.group(), current) for t in TOKEN.finditer(m.group(4))
                    if t.lastgroup != "ws"]
            self.macros[m.group(1)] = Macro(m.group(1), params, body, current)
            return current
        m = re.match(r"#\s*undef\s+([A-Za-z_]\w*)", line)
        if m:
            self.macros.pop(m.group(1), None)
            return current
        m = re.match(r"#\s*pragma\s+pack\s*\(\s*(.*?)\s*\)", line)
        if m:
            # The pack state is an ordinary token so that it changes at the right place.
            tokens.append(Token("pack", m.group(1), current))
        return current

    def _pack_directive(self, arg):
        parts = [p.strip() for p in arg.split(",") if p.strip()]
        if not parts:
            self.pack = None
        elif parts[0] == "push":
            self.pack_stack.append(self.pack)
            if len(parts) > 1:
                self.pack = int(parts[1]) if parts[1].isdigit() else 8
        elif parts[0] == "pop":
            self.pack = self.pack_stack.pop() if self.pack_stack else None
        elif parts[0].isdigit():
            self.pack = int(parts[0])

    def _declarations(self, tokens):
        i = 0
        n = len(tokens)
        decl = []
        depth = 0
        extern_c = 0
        while i < n:
            t = tokens[i]
            if t.kind == "pack":
                if depth == 0 and not decl:
                    self._pack_directive(t.text)
                else:
                    decl.append(t)
                i += 1
                continue
            if t.text in SKIP_WITH_PARENS:
                i = self._skip_parens(tokens, i + 1)
                continue
            if depth == 0 and t.text == "extern" and i + 2 < n and tokens[i + 1].kind == "str" \
                    and tokens[i + 2].text == "{":
                extern_c += 1
                i += 3
                continue
            if depth == 0 and t.text == "}" and extern_c:
                extern_c -= 1
                i += 1
                continue
            if t.text == "{":
                if depth == 0 and decl and decl[-1].text == ")":
                    # A function body: skip it and drop the definition.
                    i = self._skip_braces(tokens, i)
                    decl = []
                    continue
                depth += 1
            elif t.text == "}":
                depth -= 1
            if depth == 0 and t.text == ";":
                if decl:
                    try:
                        self._declaration(decl)
                    except (ParseError, IndexError, ValueError):
                        self.errors += 1
                decl = []
                i += 1
                continue
            decl.append(t)
            i += 1

    @staticmethod
    def _skip_parens(tokens, i):
        if i >= len(tokens) or tokens[i].text != "(":
            return i
        depth = 0
        while i < len(tokens):
            if tokens[i].text == "(":
                depth += 1
            elif tokens[i].text == ")":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    @staticmethod
    def _skip_braces(tokens, i):
        depth = 0
        while i < len(tokens):
            if tokens[i].text == "{":
                depth += 1
            elif tokens[i].text == "}":
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    # Declarations -----------------------------------------------------------------------------

    def _declaration(self, toks):
        p = _Cursor(toks)
        is_typedef, base, conv = self._specifiers(p)
        if base is None:
            raise ParseError("no type")
        file = toks[0].file
        if p.done():
            return
        while True:
            name, ctype, dconv = self._declarator(p, base)
            conv_here = dconv or conv
            if ctype.kind == "func" and conv_here:
                ctype.conv = conv_here
            if name:
                if is_typedef:
                    self.typedefs[name] = ctype
                    self.typedef_file[name] = file
                    if ctype.kind == "struct":
                        ctype.record.typedef_names.append(name)
                elif ctype.kind == "func" and name not in self.functions:
                    self.functions[name] = Function(name, ctype, file)
            if p.peek() == "=":
                return  # an initialised variable: nothing for us
            if p.done():
                return
            p.expect(",")

    def _specifiers(self, p):
        is_typedef = False
        words = []
        base = None
        conv = None
        const = False
        while not p.done():
            t = p.peek()
            if t == "typedef":
                is_typedef = True
                p.next()
            elif t in QUALIFIERS:
                const = const or t == "const"
                p.next()
            elif t in CALLCONV:
                conv = CALLCONV[t]
                p.next()
            elif t in BASE_WORDS:
                words.append(p.next())
            elif t in ("struct", "union"):
                p.next()
                base = self._record(p, t == "union")
            elif t == "enum":
                p.next()
                base = self._enum(p)
            elif p.peek_kind() == "id" and not words and base is None and t in self.typedefs:
                base = CType("named", name=p.next())
            elif p.peek_kind() == "pack":
                self._pack_directive(p.next_token().text)
            else:
                break
        if words:
            base = CType("base", name=_base_name(words))
        if base is not None and const:
            base = _with_const(base)
        return is_typedef, base, conv

    def _record(self, p, is_union):
        tag = None
        if p.peek_kind() == "id":
            tag = p.next()
        key = ("union" if is_union else "struct", tag)
        if p.peek() != "{":
            if tag is None:
                raise ParseError("anonymous record without body")
            rec = self.records.get(key)
            if rec is None:
                rec = Record(tag, is_union, p.file(), self.pack)
                self.records[key] = rec
            return CType("struct", record=rec)
        p.expect("{")
        if tag is None:
            self.anon += 1
            tag = f"<anon{self.anon}>"
            key = ("union" if is_union else "struct", tag)
        rec = self.records.get(key)
        if rec is None or rec.members is not None:
            rec = Record(tag, is_union, p.file(), self.pack)
            self.records[key] = rec
        rec.pack = self.pack
        rec.file = p.file()
        members = []
        while p.peek() != "}":
            if p.peek_kind() == "pack":
                self._pack_directive(p.next_token().text)
                continue
            if p.peek() == ";":
                p.next()
                continue
            _, mbase, _ = self._specifiers(p)
            if mbase is None:
                raise ParseError("member without type")
            if p.peek() == ";":
                # An anonymous structure or union inside: its members belong to this record.
                members.append(Member(None, mbase))
                p.next()
                continue
            while True:
                if p.peek() == ":":
                    p.next()
                    members.append(Member(None, mbase, self.eval_tokens(p.until(",", ";"))))
                else:
                    name, mtype, _ = self._declarator(p, mbase)
                    bits = None
                    if p.peek() == ":":
                        p.next()
                        bits = self.eval_tokens(p.until(",", ";"))
                    members.append(Member(name, mtype, bits))
                if p.peek() == ",":
                    p.next()
                    continue
                p.expect(";")
                break
        p.expect("}")
        rec.members = members
        return CType("struct", record=rec)

    def _enum(self, p):
        if p.peek_kind() == "id":
            p.next()
        if p.peek() == "{":
            depth = 0
            while True:
                t = p.next()
                if t == "{":
                    depth += 1
                elif t == "}":
                    depth -= 1
                    if depth == 0:
                        break
        return CType("enum", name="enum")

    def _declarator(self, p, base):
        """Returns (name, type, calling convention) for one declarator."""
        ptrs = []
        conv = None
        while p.peek() in ("*", "&") or p.peek() in QUALIFIERS or p.peek() in CALLCONV:
            t = p.next()
            if t == "*":
                ptrs.append(False)
            elif t == "const" and ptrs:
                ptrs[-1] = True
            elif t in CALLCONV:
                conv = CALLCONV[t]
        name = None
        inner = None
        if p.peek() == "(" and not self._starts_params(p):
            p.next()
            inner = _Cursor(p.until_matching())
        elif p.peek_kind() == "id" and p.peek() not in BASE_WORDS:
            name = p.next()
        t = base
        for is_const in ptrs:
            t = CType("ptr", to=t, const=is_const)
        t = self._suffixes(p, t, conv)
        if inner is not None:
            # (declarator) applies to the type built so far: parse it against that type.
            name, t, iconv = self._declarator(inner, t)
            conv = iconv or conv
        return name, t, conv

    def _starts_params(self, p):
        """Whether a '(' opens a parameter list rather than a nested declarator."""
        nxt = p.peek(1)
        if nxt in (")", "void", "...") or nxt in BASE_WORDS or nxt in QUALIFIERS:
            return True
        if nxt in ("struct", "union", "enum"):
            return True
        return p.peek_kind(1) == "id" and nxt in self.typedefs

    def _suffixes(self, p, t, conv):
        dims = []
        func = None
        while p.peek() in ("[", "("):
            if p.peek() == "[":
                p.next()
                expr = p.until("]")
                p.expect("]")
                dims.append(self.eval_tokens(expr) if expr else 0)
            else:
                if func is not None:
                    break
                p.next()
                params, variadic = self._params(_Cursor(p.until_matching()))
                func = (params, variadic)
        if func is not None:
            t = CType("func", to=t, params=func[0], variadic=func[1], conv=conv)
        for n in reversed(dims):
            t = CType("arr", to=t, count=n)
        return t

    def _params(self, p):
        params = []
        variadic = False
        if p.done():
            return params, False
        if p.peek() == "void" and p.peek(1) is None:
            return params, False
        while not p.done():
            if p.peek() == "...":
                p.next()
                variadic = True
                break
            _, base, _ = self._specifiers(p)
            if base is None:
                raise ParseError("parameter without type")
            name, t, conv = self._declarator(p, base)
            if t.kind == "func":
                t.conv = conv
                t = CType("ptr", to=t)
            elif t.kind == "arr":
                t = CType("ptr", to=t.to)
            params.append((name, t))
            if p.done():
                break
            p.expect(",")
        return params, variadic

    # Constant expressions ---------------------------------------------------------------------

    def eval_tokens(self, toks):
        value = _Expr(self, self.expand(toks)).parse()
        return value.value

    def expand(self, toks):
        """Expands macros in a token list the way the preprocessor rescans: a macro's expansion
        is read again together with the tokens after it, and a macro is not expanded inside its
        own expansion. '#' (stringising) is not supported; constants never use it."""
        return [t for t, _ in self._expand_pairs([(t, frozenset()) for t in toks])]

    def _expand_pairs(self, work):
        work = list(work)
        out = []
        steps = 0
        while work:
            steps += 1
            if steps > 100000:
                raise ParseError("macro expansion too long")
            t, hide = work.pop(0)
            m = self.macros.get(t.text) if t.kind == "id" else None
            if m is None or t.text in hide:
                out.append((t, hide))
                continue
            inner = hide | {t.text}
            if m.params is None:
                work[0:0] = [(b, inner) for b in m.body]
                continue
            if not work or work[0][0].text != "(":
                out.append((t, hide))
                continue
            args, used = _macro_args(work, 0)
            del work[:used]
            if any(tok.text == "#" for tok in m.body):
                raise ParseError("stringising macro")
            expanded = {}
            body = []
            mb = m.body
            j = 0
            while j < len(mb):
                bt = mb[j]
                if j + 2 < len(mb) and mb[j + 1].text == "##":
                    # Token pasting uses the arguments as written, then reads the result again.
                    left = _arg_text(bt, m.params, args)
                    right = _arg_text(mb[j + 2], m.params, args)
                    body.extend((Token(x.lastgroup, x.group(), bt.file), inner)
                                for x in TOKEN.finditer(left + right) if x.lastgroup != "ws")
                    j += 3
                    continue
                if bt.kind == "id" and bt.text in m.params:
                    k = m.params.index(bt.text)
                    if k not in expanded:
                        expanded[k] = self._expand_pairs(args[k]) if k < len(args) else []
                    body.extend(expanded[k])
                else:
                    body.append((bt, inner))
                j += 1
            work[0:0] = [(b, h | inner) for b, h in body]
        return out

    # Sizes ------------------------------------------------------------------------------------

    def resolve(self, t):
        """Follows typedef names to the type they stand for."""
        guard = 0
        while t.kind == "named":
            nxt = self.typedefs.get(t.name)
            if nxt is None:
                raise ParseError(f"unknown type {t.name}")
            t = nxt
            guard += 1
            if guard > 50:
                raise ParseError("typedef loop")
        return t

    def size_align(self, t, pack=None):
        t = self.resolve(t)
        if t.kind == "base":
            size = BASE_SIZES.get(t.name)
            if size is None:
                raise ParseError(f"no size for {t.name}")
            return size, size
        if t.kind in ("ptr", "enum"):
            return 4, 4
        if t.kind == "arr":
            s, a = self.size_align(t.to)
            return s * t.count, a
        if t.kind == "struct":
            return self.record_layout(t.record)[0:2]
        raise ParseError(f"no size for {t!r}")

    def record_layout(self, rec):
        """(size, alignment, [(member, offset)]) with the record's packing."""
        if rec.members is None:
            raise ParseError(f"incomplete record {rec.tag}")
        pack = rec.pack or 8
        offset = 0
        align = 1
        size = 0
        placed = []
        bit_unit = None  # (offset, unit size, bits used)
        for m in rec.members:
            s, a = self.size_align(m.ctype)
            a = min(a, pack)
            if m.bits is not None:
                if rec.is_union:
                    raise ParseError("bit field in union")
                if bit_unit and bit_unit[1] == s and bit_unit[2] + m.bits <= s * 8:
                    bit_unit = (bit_unit[0], s, bit_unit[2] + m.bits)
                    placed.append((m, bit_unit[0]))
                    continue
                offset = _round_up(offset, a)
                bit_unit = (offset, s, m.bits)
                placed.append((m, offset))
                offset += s
                align = max(align, a)
                size = max(size, offset)
                continue
            bit_unit = None
            if rec.is_union:
                placed.append((m, 0))
                size = max(size, s)
            else:
                offset = _round_up(offset, a)
                placed.append((m, offset))
                offset += s
                size = offset
            align = max(align, a)
        return _round_up(size, align), align, placed


BASE_SIZES = {
    "void": None, "char": 1, "signed char": 1, "unsigned char": 1, "short": 2,
    "unsigned short": 2, "int": 4, "unsigned int": 4, "long": 4, "unsigned long": 4,
    "long long": 8, "unsigned long long": 8, "float": 4, "double": 8, "long double": 12,
    "_Bool": 1, "__int8": 1, "unsigned __int8": 1, "__int16": 2, "unsigned __int16": 2,
    "__int32": 4, "unsigned __int32": 4, "__int64": 8, "unsigned __int64": 8,
    "__int128": 16, "unsigned __int128": 16,
}


def _base_name(words):
    unsigned = "unsigned" in words
    rest = [w for w in words if w not in ("signed", "unsigned")]
    longs = rest.count("long")
    others = [w for w in rest if w != "long"]
    if "double" in others:
        core = "long double" if longs else "double"
    elif longs >= 2:
        core = "long long"
    elif longs == 1:
        core = "long"
    elif others and others[0] != "int":
        core = others[0]
    else:
        core = "int"
    if core == "char" and "signed" in words:
        return "signed char"
    if unsigned and core not in ("float", "double", "void", "_Bool"):
        return "unsigned " + core
    return core


def _with_const(t):
    c = CType(t.kind, name=t.name, to=t.to, count=t.count, params=t.params,
              variadic=t.variadic, conv=t.conv, record=t.record)
    c.const = True
    return c


def _round_up(v, a):
    return (v + a - 1) // a * a


def _arg_text(tok, params, args):
    if tok.kind == "id" and tok.text in params:
        k = params.index(tok.text)
        return "".join(a.text for a, _ in args[k]) if k < len(args) else ""
    return tok.text


def _macro_args(toks, i):
    """Splits the arguments of a macro call starting at '('; returns (args, index after ')')."""
    args = [[]]
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t.text == "(":
            depth += 1
            if depth == 1:
                i += 1
                continue
        elif t.text == ")":
            depth -= 1
            if depth == 0:
                return args, i + 1
        elif t.text == "," and depth == 1:
            args.append([])
            i += 1
            continue
        args[-1].append(toks[i])
        i += 1
    raise ParseError("unclosed macro call")


class _Cursor:
    def __init__(self, toks):
        self.toks = toks
        self.i = 0

    def done(self):
        return self.i >= len(self.toks)

    def peek(self, k=0):
        j = self.i + k
        return self.toks[j].text if j < len(self.toks) else None

    def peek_kind(self, k=0):
        j = self.i + k
        return self.toks[j].kind if j < len(self.toks) else None

    def file(self):
        return self.toks[min(self.i, len(self.toks) - 1)].file

    def next(self):
        t = self.toks[self.i]
        self.i += 1
        return t.text

    def next_token(self):
        t = self.toks[self.i]
        self.i += 1
        return t

    def expect(self, text):
        if self.peek() != text:
            raise ParseError(f"expected {text}, got {self.peek()}")
        self.i += 1

    def until(self, *stops):
        """Tokens up to (not including) the first stop at bracket depth 0."""
        out = []
        depth = 0
        while not self.done():
            t = self.peek()
            if depth == 0 and t in stops:
                break
            if t in ("(", "["):
                depth += 1
            elif t in (")", "]"):
                if depth == 0:
                    break
                depth -= 1
            out.append(self.toks[self.i])
            self.i += 1
        return out

    def until_matching(self):
        """After an opening '(' : the tokens up to its ')' which is consumed."""
        out = []
        depth = 1
        while True:
            t = self.toks[self.i]
            self.i += 1
            if t.text == "(":
                depth += 1
            elif t.text == ")":
                depth -= 1
                if depth == 0:
                    return out
            out.append(t)


# A constant expression evaluator that keeps whether a value was written in hexadecimal -----------

class Value:
    __slots__ = ("value", "hex", "text")

    def __init__(self, value, hexa=False, text=None):
        self.value = value
        self.hex = hexa
        self.text = text  # a string constant's text


CAST_WIDTH = {1: 0xFF, 2: 0xFFFF, 4: 0xFFFFFFFF, 8: 0xFFFFFFFFFFFFFFFF}


class _Expr:
    PREC = {"||": 1, "&&": 2, "|": 3, "^": 4, "&": 5, "==": 6, "!=": 6, "<": 7, ">": 7,
            "<=": 7, ">=": 7, "<<": 8, ">>": 8, "+": 9, "-": 9, "*": 10, "/": 10, "%": 10}

    def __init__(self, headers, toks):
        self.h = headers
        self.p = _Cursor(toks)

    def parse(self):
        v = self.ternary()
        if not self.p.done():
            raise ParseError("trailing tokens in expression")
        return v

    def ternary(self):
        c = self.binary(1)
        if self.p.peek() == "?":
            self.p.next()
            a = self.ternary()
            self.p.expect(":")
            b = self.ternary()
            return a if c.value else b
        return c

    def binary(self, level):
        left = self.unary()
        while True:
            op = self.p.peek()
            prec = self.PREC.get(op)
            if prec is None or prec < level:
                return left
            self.p.next()
            right = self.binary(prec + 1)
            left = _apply(op, left, right)

    def unary(self):
        t = self.p.peek()
        if t in ("-", "+", "~", "!"):
            self.p.next()
            v = self.unary()
            if v.text is not None:
                raise ParseError("operator on string")
            r = {"-": -v.value, "+": v.value, "~": ~v.value, "!": int(not v.value)}[t]
            return Value(r, v.hex)
        if t == "(" and self._is_cast():
            self.p.next()
            size, signed = self._cast_type()
            self.p.expect(")")
            v = self.unary()
            if v.text is not None:
                return v
            r = v.value & CAST_WIDTH[size]
            if signed and r >> (size * 8 - 1):
                r -= 1 << (size * 8)
            return Value(r, v.hex)
        return self.primary()

    def _is_cast(self):
        nxt = self.p.peek(1)
        if nxt in BASE_WORDS or nxt in QUALIFIERS or nxt in ("struct", "union", "enum"):
            return True
        return self.p.peek_kind(1) == "id" and nxt in self.h.typedefs

    def _cast_type(self):
        words = []
        named = None
        ptr = False
        while self.p.peek() != ")":
            t = self.p.next()
            if t == "*":
                ptr = True
            elif t in BASE_WORDS:
                words.append(t)
            elif t in QUALIFIERS or t in ("struct", "union", "enum"):
                continue
            else:
                named = t
        if ptr:
            return 4, False
        if words:
            t = CType("base", name=_base_name(words))
        else:
            t = CType("named", name=named)
        r = self.h.resolve(t)
        if r.kind == "base":
            size = BASE_SIZES.get(r.name) or 4
            return size, not r.name.startswith("unsigned")
        return 4, False

    def primary(self):
        if self.p.done():
            raise ParseError("empty expression")
        tok = self.p.next_token()
        if tok.text == "(":
            v = self.ternary()
            self.p.expect(")")
            return v
        if tok.kind == "num":
            return _number(tok.text)
        if tok.kind == "str":
            if tok.text.startswith("L"):
                raise ParseError("wide string")
            text = tok.text[1:-1]
            while self.p.peek_kind() == "str":
                nxt = self.p.next()
                if nxt.startswith("L"):
                    raise ParseError("wide string")
                text += nxt[1:-1]
            if "\\" in text:
                raise ParseError("escaped string")
            return Value(0, text=text)
        if tok.kind == "chr" and not tok.text.startswith("L") and len(tok.text) == 3:
            return Value(ord(tok.text[1]))
        raise ParseError(f"not a constant: {tok.text}")


def _number(text):
    t = text.rstrip("uUlL")
    if "." in t or ("e" in t.lower() and not t.lower().startswith("0x")) or t[-1:] in "fF" \
            and not t.lower().startswith("0x"):
        raise ParseError("floating constant")
    if t.lower().startswith("0x"):
        return Value(int(t, 16), True)
    if len(t) > 1 and t.startswith("0"):
        return Value(int(t, 8))
    return Value(int(t))


def _apply(op, a, b):
    if a.text is not None or b.text is not None:
        raise ParseError("operator on string")
    x, y = a.value, b.value
    if op == "|":
        r = x | y
    elif op == "&":
        r = x & y
    elif op == "^":
        r = x ^ y
    elif op == "+":
        r = x + y
    elif op == "-":
        r = x - y
    elif op == "*":
        r = x * y
    elif op == "/":
        if y == 0:
            raise ParseError("division by zero")
        r = int(x / y)
    elif op == "%":
        if y == 0:
            raise ParseError("division by zero")
        r = x - int(x / y) * y
    elif op == "<<":
        r = x << y
    elif op == ">>":
        r = x >> y
    elif op in ("==", "!=", "<", ">", "<=", ">=", "&&", "||"):
        r = int({"==": x == y, "!=": x != y, "<": x < y, ">": x > y, "<=": x <= y,
                 ">=": x >= y, "&&": bool(x and y), "||": bool(x or y)}[op])
    else:
        raise ParseError(op)
    return Value(r, a.hex or b.hex)
