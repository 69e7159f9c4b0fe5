# Bash completion for talkwarden-cli: its commands, their options, and files where files go.
_talkwarden_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="info show search find diff apply po-export po-import check append set trim refs unused sheet-export sheet-import stats pretranslate tmx-export"
    if [[ $cword -eq 1 ]]; then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --codepage | --reference-codepage)
            COMPREPLY=($(compgen -W "1250 1251 1252 1253 1254 932 936 949 950 65001" -- "$cur"))
            return
            ;;
        --encoding)
            COMPREPLY=($(compgen -W "raw utf-8" -- "$cur"))
            return
            ;;
        --memory)
            # A .po or .tmx file, or a pair SOURCE.tlk=TARGET.tlk: a file either way.
            _filedir
            return
            ;;
        --from | --entry | --flags | --volume | --pitch | --text | --sound | --min-similarity | --source-language | \
            --target-language | N)
            return
            ;;
        --spelling)
            local dictionaries=(/usr/share/hunspell/*.aff)
            dictionaries=("${dictionaries[@]##*/}")
            COMPREPLY=($(compgen -W "${dictionaries[*]%.aff}" -- "$cur"))
            return
            ;;
        --only)
            local checks="tokens tags line-breaks edge-spaces double-space empty unclosed spelling female-missing inconsistent"
            # A comma-separated list: complete the name after the last comma.
            local done=${cur%"${cur##*,}"}
            COMPREPLY=($(compgen -P "$done" -W "$checks" -- "${cur##*,}"))
            compopt -o nospace
            return
            ;;
    esac

    local options="--codepage --help"
    case ${words[1]} in
        info) options+=" --json --entry" ;;
        show) options+=" --encoding -o --output" ;;
        search) options+=" --from --json" ;;
        diff) options+=" -o --output --json" ;;
        find) options+=" --match-case --whole --regex --only-changed-against --sound --json" ;;
        po-export) options+=" --reference --reference-codepage --changed-only --no-female -o --output" ;;
        check) options+=" --reference --reference-codepage --spelling --only --all --json" ;;
        sheet-export) options+=" --reference --reference-codepage --changed-only --no-female -o --output" ;;
        stats) options+=" --reference --reference-codepage --no-female --json" ;;
        pretranslate) options+=" --reference --reference-codepage --memory --min-similarity --json" ;;
        tmx-export) options+=" --reference --reference-codepage -o --output --source-language --target-language" ;;
        apply | trim) options+=" --female" ;;
        append) options+=" --text --sound --reuse --female" ;;
        set) options+=" --sound --flags --volume --pitch --text --female" ;;
        refs) options+=" --json" ;;
        unused) options+=" --table --json" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    case ${words[1]} in
        apply | po-import)
            # The input file, then the folder of dialog.tlk.
            if [[ $cword -eq 3 ]]; then _filedir -d; else _filedir; fi
            ;;
        sheet-import)
            # The spreadsheet, then the folder of dialog.tlk.
            if [[ $cword -eq 3 ]]; then _filedir -d; else _filedir '@(xlsx|csv|tsv)'; fi
            ;;
        append | set | trim | pretranslate)
            # The folder of dialog.tlk, then for set the entry's number.
            if [[ $cword -eq 2 ]]; then _filedir -d; fi
            ;;
        refs | unused)
            # The game folder, then for refs the entries' numbers; --table takes a file.
            if [[ $prev == --table ]]; then _filedir; elif [[ $cword -eq 2 ]]; then _filedir -d; fi
            ;;
        *) _filedir ;;
    esac
} &&
    complete -F _talkwarden_cli talkwarden-cli
