# bash completion for halvex. The program says what the word under the cursor can become
# (halvex --complete WORD...), so options, device keys, scenes and worlds follow it.

_halvex() {
    local cur words cword
    # Whole words, "--device=network=wi" too; the program splits them itself.
    _get_comp_words_by_ref -n =: cur words cword || return

    local candidates
    candidates=$("$1" --complete "${words[@]:1:cword-1}" "$cur" 2>/dev/null) || return

    # Readline replaces only what follows the last = or : it breaks words at.
    local breaks=${COMP_WORDBREAKS//[^=:]/} typed=
    [[ -n $breaks ]] && typed=${cur%"${cur##*[$breaks]}"}

    local line files= dirs=
    COMPREPLY=()
    while IFS= read -r line; do
        case $line in
            @files) files=1 ;;
            @dirs) dirs=1 ;;
            '') ;;
            *) COMPREPLY+=("${line#"$typed"}") ;;
        esac
    done <<<"$candidates"
    # A device key goes on with its value: no space after "KEY=".
    local word
    for word in "${COMPREPLY[@]}"; do
        [[ $word == *= ]] && compopt -o nospace && break
    done

    if [[ -n $files || -n $dirs ]]; then
        cur=${cur#"$typed"}
        if [[ -n $files ]]; then _filedir; else _filedir -d; fi
    fi
}
complete -F _halvex halvex
